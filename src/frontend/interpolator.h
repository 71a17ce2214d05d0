// SPDX-License-Identifier: MIT
// Motion at the display's rate while the game runs 30 frames a second: each
// sprite drawn between where its instance stood in the last two game frames.
//
//   interpolator.remember(game.picture());   // before each game frame
//   game.frame();
//   interpolator.prepare(game.picture());    // after the frames of a loop
//   paint(interpolator.moves() ? interpolator.blend(game.picture(), alpha) : game.picture());
//
// Only a sprite whose instance was drawn in both frames and moved less than
// kJump is blended; a new, removed or teleported one, the background and every
// text are drawn where they stand in the last frame. Nothing is allocated once
// the lists have grown to the room's size.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw_list.h"

namespace skyshot {

class Interpolator {
 public:
  /// A move longer than this (room pixels, either axis) is a jump, drawn where it lands.
  static constexpr double kJump = 64;

  /// Keeps where the sprites of `picture` stand, as the frame before the next one.
  void remember(const DrawList& picture);
  /// Pairs the sprites of `current` with those remembered; call it after the
  /// frames ran and before blend().
  void prepare(const DrawList& current);
  /// Forgets the frame before: until the next remember(), nothing moves.
  void settle();
  /// True when a blended picture differs from `current` for some alpha < 1.
  bool moves() const { return moves_; }
  /// `current` with each paired sprite at alpha of the way from where it stood
  /// to where it stands (0: the frame before, 1: the last frame). The list is
  /// the interpolator's, valid until the next blend().
  const DrawList& blend(const DrawList& current, double alpha);

 private:
  struct Spot {
    uint64_t id;
    double x, y;
    bool once;  // drawn once in that frame: a place it comes from
  };
  struct From {
    double x, y;
    bool paired;
  };
  std::vector<Spot> before_;  // the frame before, by id
  std::vector<From> from_;    // for each command of the current frame
  DrawList blended_;
  bool moves_ = false;
};

}  // namespace skyshot

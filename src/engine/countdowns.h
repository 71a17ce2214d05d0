// SPDX-License-Identifier: MIT
// The twelve countdowns of each instance that arms one. A countdown counts
// the frames in which its instance is active, but for the frame in which it
// was armed, and fires in the countdown step once it has counted its frames.
// Rather than counting each countdown down, each instance counts its own
// turns (the countdown steps it was active in) and each countdown keeps the
// turn it fires on, so that a turn with nothing due costs one comparison.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/instance.h"

namespace skyshot {

class World;

class Countdowns {
 public:
  /// Arms countdown n of `in` to fire after `frames` more active frames
  /// (at least one) from frame `now` on.
  Countdowns();
  void arm(Instance& in, int n, int frames, uint64_t now);
  /// Frames left on countdown n of `in`, 0 when it is off.
  int left(const Instance& in, int n) const;
  /// The countdown step of frame `now`: the instances in creation order, each
  /// countdown lowest number first. Stops as soon as a handler asks for a
  /// room switch (`switchAsked` turns true).
  void step(World& w, uint64_t now, const bool& switchAsked);
  /// Forgets the removed instances (before the store deletes them).
  void sweep();
  /// Forgets everything (a room ends).
  void clear();

 private:
  struct Row {
    uint64_t turns = 0;  // countdown steps taken while active
    uint64_t soonest = kOff;  // no countdown that is on fires before this turn
    uint64_t lastArmed = 0;   // the frame of the latest arming
    std::array<uint64_t, kCountdowns> firesAt{};  // kOff: off
    std::array<uint64_t, kCountdowns> armedIn{};  // the frame it was last armed in
  };
  static constexpr uint64_t kOff = UINT64_MAX;
  Row& rowOf(const Instance& in) { return rows_[static_cast<size_t>(in.countdowns_)]; }
  /// The instance's turn; false when a switch stops the step.
  bool takeTurn(World& w, Instance& in, uint64_t now, const bool& switchAsked);
  /// Fires the countdowns due at this turn, lowest number first.
  bool fireDue(World& w, Instance& in, uint64_t now, const bool& switchAsked);
  static void findSoonest(Row& row);
  void join(Instance& in);

  std::vector<Row> rows_;
  std::vector<int32_t> freeRows_;
  std::vector<Instance*> timed_;    // those with a row, in creation order
  std::vector<Instance*> joining_;  // given a row while the step runs
  bool stepping_ = false;
};

}  // namespace skyshot

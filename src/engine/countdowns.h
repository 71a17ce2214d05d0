// SPDX-License-Identifier: MIT
// The twelve countdowns of each instance that arms one. Every countdown that
// is on counts down by one in the countdown step of each frame in which its
// instance is active, but for the frame in which it was armed; at 0 it is off
// and its handler runs.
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
    std::array<int, kCountdowns> left{};            // 0: off
    std::array<uint64_t, kCountdowns> armedIn{};     // the frame it was last armed in
  };
  /// Counts down the instance's countdowns; false when a switch stops the step.
  bool countDown(World& w, Instance& in, uint64_t now, const bool& switchAsked);
  void join(Instance& in);

  std::vector<Row> rows_;
  std::vector<int32_t> freeRows_;
  std::vector<Instance*> timed_;    // those with a row, in creation order
  std::vector<Instance*> joining_;  // given a row while the step runs
  bool stepping_ = false;
};

}  // namespace skyshot

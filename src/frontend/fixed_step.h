// SPDX-License-Identifier: MIT
// The fixed step of the game's logic: 30 frames per second whatever the
// screen's refresh rate, with a cap on catch-up so that a stall (a dragged
// window, a slow disk) never fast-forwards the game. Pure: the caller feeds in
// the wall time that passed.
#pragma once

#include <algorithm>

namespace skyshot {

class FixedStep {
 public:
  /// A step of `stepSeconds`; never more than `maxCatchUp` frames per call.
  /// `slackSeconds` lets a frame come that much early (a 60 Hz display's
  /// callbacks jitter); it is paid back from the next interval.
  explicit FixedStep(double stepSeconds = 1.0 / 30, int maxCatchUp = 3,
                     double slackSeconds = 1e-9)
      : step_(stepSeconds), maxCatchUp_(std::max(1, maxCatchUp)), slack_(slackSeconds) {}

  /// Adds the time that passed and returns how many frames are due now. Time
  /// beyond the cap is dropped, not kept for later.
  int advance(double seconds) {
    if (seconds > 0) pending_ += seconds;
    // Some slack, at least a hair, so that steps fed in exactly one by one are
    // not lost to rounding.
    int frames = static_cast<int>((pending_ + slack_) / step_);
    if (frames > maxCatchUp_) {
      frames = maxCatchUp_;
      pending_ = 0;
    } else {
      pending_ = std::max(-slack_, pending_ - frames * step_);  // an early frame is paid back
    }
    return frames;
  }

  /// Forgets time that has piled up (after a pause: the game resumes calmly).
  void reset() { pending_ = 0; }

  /// How far the time has come from the last frame to the next one: 0 just
  /// after a frame, towards 1 as the next one falls due.
  double fraction() const { return std::clamp(pending_ / step_, 0.0, 1.0); }

  /// Seconds until the next frame is due.
  double untilNext() const { return std::max(0.0, step_ - pending_); }

 private:
  double step_;
  int maxCatchUp_;
  double slack_;
  double pending_ = 0;
};

}  // namespace skyshot

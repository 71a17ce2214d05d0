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
  explicit FixedStep(double stepSeconds = 1.0 / 30, int maxCatchUp = 3)
      : step_(stepSeconds), maxCatchUp_(std::max(1, maxCatchUp)) {}

  /// Adds the time that passed and returns how many frames are due now. Time
  /// beyond the cap is dropped, not kept for later.
  int advance(double seconds) {
    if (seconds > 0) pending_ += seconds;
    // A hair of slack so that steps fed in exactly one by one are not lost to rounding.
    int frames = static_cast<int>((pending_ + 1e-9) / step_);
    if (frames > maxCatchUp_) {
      frames = maxCatchUp_;
      pending_ = 0;
    } else {
      pending_ = std::max(0.0, pending_ - frames * step_);
    }
    return frames;
  }

  /// Forgets time that has piled up (after a pause: the game resumes calmly).
  void reset() { pending_ = 0; }

  /// Seconds until the next frame is due.
  double untilNext() const { return std::max(0.0, step_ - pending_); }

 private:
  double step_;
  int maxCatchUp_;
  double pending_ = 0;
};

}  // namespace skyshot

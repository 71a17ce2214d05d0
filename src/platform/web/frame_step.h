// The fixed step of the game's logic in the browser: 30 frames per second
// whatever the display's refresh rate, fed from requestAnimationFrame's
// timestamps, with a cap on catch-up so that a stalled tab never
// fast-forwards the game.
#pragma once

#include <algorithm>

namespace skyshot {

class FrameStep {
 public:
  /// A step of `stepSeconds`; never more than `maxCatchUp` frames per call.
  explicit FrameStep(double stepSeconds = 1.0 / 30, int maxCatchUp = 3)
      : step_(stepSeconds), maxCatchUp_(std::max(1, maxCatchUp)) {}

  /// Takes the animation frame's timestamp (milliseconds) and returns how many
  /// frames are due. The first call after start() or reset() only notes the time.
  int advance(double nowMs) {
    if (!started_) {
      started_ = true;
      lastMs_ = nowMs;
      return 0;
    }
    const double seconds = std::max(0.0, (nowMs - lastMs_) / 1000);
    lastMs_ = nowMs;
    pending_ += seconds;
    // Two milliseconds of slack: on a 60 Hz display every other callback is
    // due, give or take the callbacks' jitter. A frame taken early is paid
    // back from the next interval, so the game keeps the wall clock's pace.
    int frames = static_cast<int>((pending_ + kSlack) / step_);
    if (frames > maxCatchUp_) {
      frames = maxCatchUp_;
      pending_ = 0;  // time beyond the cap is dropped, not kept for later
    } else {
      pending_ -= frames * step_;
    }
    return frames;
  }

  /// Forgets the time that piled up; the next advance() starts afresh.
  void reset() {
    started_ = false;
    pending_ = 0;
  }

 private:
  static constexpr double kSlack = 2e-3;
  double step_;
  int maxCatchUp_;
  double pending_ = 0;
  double lastMs_ = 0;
  bool started_ = false;
};

}  // namespace skyshot

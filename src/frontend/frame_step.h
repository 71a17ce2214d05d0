// The fixed step of the game's logic in the browser, fed from
// requestAnimationFrame's timestamps: the desktop's FixedStep, with two
// milliseconds of slack because on a 60 Hz display every other callback is
// due, give or take the callbacks' jitter.
#pragma once

#include <algorithm>

#include "frontend/fixed_step.h"

namespace skyshot {

class FrameStep {
 public:
  /// Takes the animation frame's timestamp (milliseconds) and returns how many
  /// frames are due. The first call after reset() only notes the time.
  int advance(double nowMs) {
    if (!started_) {
      started_ = true;
      lastMs_ = nowMs;
      return 0;
    }
    const double seconds = std::max(0.0, (nowMs - lastMs_) / 1000);
    lastMs_ = nowMs;
    return step_.advance(seconds);
  }

  /// Forgets the time that piled up; the next advance() starts afresh.
  void reset() {
    started_ = false;
    step_.reset();
  }

 private:
  FixedStep step_{1.0 / 30, 3, 2e-3};
  double lastMs_ = 0;
  bool started_ = false;
};

}  // namespace skyshot

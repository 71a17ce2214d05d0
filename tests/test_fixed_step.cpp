// SPDX-License-Identifier: MIT
// The desktop's fixed step: 30 frames per second of game logic, whatever the
// screen does, never fast-forwarding after a stall.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "frontend/fixed_step.h"

namespace skyshot {
namespace {

// Frames run for a series of elapsed wall times.
std::vector<int> framesFor(const std::vector<double>& elapsed) {
  FixedStep step;
  std::vector<int> frames;
  for (double dt : elapsed) frames.push_back(step.advance(dt));
  return frames;
}

int total(const std::vector<int>& v) {
  return std::accumulate(v.begin(), v.end(), 0);
}

TEST(FixedStep, RunsThirtyFramesPerSecondAtAnyRefreshRate) {
  for (double hz : {30.0, 60.0, 144.0, 240.0, 50.0, 24.0}) {
    const std::vector<double> oneSecond(static_cast<size_t>(hz), 1.0 / hz);
    const auto frames = framesFor(oneSecond);
    EXPECT_NEAR(total(frames), 30, 1) << hz << " Hz";
    EXPECT_LE(*std::max_element(frames.begin(), frames.end()), hz < 30 ? 2 : 1) << hz << " Hz";
  }
}

TEST(FixedStep, ExactStepsAreNotLostToRounding) {
  const auto frames = framesFor(std::vector<double>(300, 1.0 / 30));
  EXPECT_EQ(frames, std::vector<int>(300, 1));
}

TEST(FixedStep, AStallNeverFastForwards) {
  // A 2-second stall runs at most three frames, and the time is not kept.
  const auto frames = framesFor({1.0 / 30, 2.0, 1.0 / 30, 1.0 / 30});
  EXPECT_EQ(frames, (std::vector<int>{1, 3, 1, 1}));
}

TEST(FixedStep, ResetForgetsPendingTimeAndClockJumpsBackAreIgnored) {
  FixedStep step;
  EXPECT_EQ(step.advance(0.03), 0);
  step.reset();
  EXPECT_EQ(step.advance(0.01), 0);  // 0.03 was forgotten
  EXPECT_EQ(step.advance(-5), 0);    // a clock that jumps back runs nothing
  EXPECT_EQ(step.advance(0.024), 1);
  EXPECT_NEAR(step.untilNext(), 1.0 / 30, 1e-3);
}

}  // namespace
}  // namespace skyshot

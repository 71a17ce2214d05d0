// SPDX-License-Identifier: MIT
#include "frontend/crosshair.h"

namespace skyshot {

namespace {

constexpr double kGap = 6;     // from the centre to where each arm begins
constexpr double kArm = 14;    // an arm's length
constexpr double kThick = 4;   // an arm's width, and the dot's
constexpr double kOutline = 1.5;
constexpr Rgb kLight{255, 255, 255};
constexpr Rgb kDark{24, 24, 32};

}  // namespace

std::array<CrosshairBar, 10> crosshairBars(double x, double y) {
  const double half = kThick / 2;
  // The four arms and the dot, centred on the aim.
  const std::array<CrosshairBar, 5> shape{{
      {x - kGap - kArm, y - half, kArm, kThick, kLight},  // left
      {x + kGap, y - half, kArm, kThick, kLight},         // right
      {x - half, y - kGap - kArm, kThick, kArm, kLight},  // up
      {x - half, y + kGap, kThick, kArm, kLight},         // down
      {x - half, y - half, kThick, kThick, kLight},       // dot
  }};
  std::array<CrosshairBar, 10> bars;
  for (size_t i = 0; i < shape.size(); ++i) {
    const CrosshairBar& b = shape[i];
    bars[i] = {b.x - kOutline, b.y - kOutline, b.w + 2 * kOutline, b.h + 2 * kOutline, kDark};
    bars[i + shape.size()] = b;
  }
  return bars;
}

}  // namespace skyshot

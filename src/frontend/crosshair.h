// SPDX-License-Identifier: MIT
// The crosshair that the apps draw over the game at the keyboard's aim: four
// light arms around a gap and a dot in the middle, each over a dark outline,
// so that it reads on a bright sky and on a dark panel alike.
#pragma once

#include <array>

#include "engine/services.h"

namespace skyshot {

/// One bar of the crosshair: a rectangle in room pixels and its colour.
struct CrosshairBar {
  double x = 0, y = 0, w = 0, h = 0;
  Rgb color;
};

/// The crosshair centred on (x, y) in room pixels, as bars to fill in order.
std::array<CrosshairBar, 10> crosshairBars(double x, double y);

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The 960 x 540 room shown in an output of any size: scaled to fit, centred,
// with bars on the two sides that are left over. Pure arithmetic, shared by the
// painter (room -> output pixels) and the pointer input (output -> room).
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/services.h"

namespace skyshot {

struct Letterbox {
  double scale = 1;                  ///< output pixels per room pixel
  double left = 0, top = 0;          ///< where the room's top-left corner lands in the output
  double width = kRoomWidth, height = kRoomHeight;  ///< the room's box in output pixels
};

/// The largest box of the room's shape that fits an output of w x h, centred
/// (its corner on whole pixels, so the bars have crisp edges).
inline Letterbox fitRoom(double w, double h, double roomW = kRoomWidth, double roomH = kRoomHeight) {
  Letterbox box;
  if (w <= 0 || h <= 0) return {0, 0, 0, 0, 0};
  box.scale = std::min(w / roomW, h / roomH);
  box.width = roomW * box.scale;
  box.height = roomH * box.scale;
  box.left = std::floor((w - box.width) / 2);
  box.top = std::floor((h - box.height) / 2);
  return box;
}

/// Maps an output point to room pixels. False (and the outputs untouched) when
/// the point lies on a bar, outside the room's box.
inline bool toRoom(const Letterbox& box, double px, double py, double& rx, double& ry) {
  if (box.scale <= 0) return false;
  const double x = (px - box.left) / box.scale;
  const double y = (py - box.top) / box.scale;
  if (x < 0 || y < 0 || x >= box.width / box.scale || y >= box.height / box.scale) return false;
  rx = x;
  ry = y;
  return true;
}

}  // namespace skyshot

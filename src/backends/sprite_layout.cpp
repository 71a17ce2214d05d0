// SPDX-License-Identifier: MIT
#include "backends/sprite_layout.h"

#include <algorithm>
#include <cmath>

namespace skyshot {
namespace {

// Whole pixels covering `size` (less a hair, so that 40.0000001 is still 40).
int pixelsFor(double size) {
  return std::max(1, static_cast<int>(std::ceil(size - 1e-6)));
}

}  // namespace

double rasterScale(double scale) {
  return std::max(0.125, std::ceil(scale * 8 - 1e-9) / 8);
}

OutputRect toOutput(const Letterbox& box, double x, double y, double w, double h) {
  return {box.left + x * box.scale, box.top + y * box.scale, w * box.scale, h * box.scale};
}

SpritePlacement placeSprite(const Letterbox& box, const SpriteInfo& info, double x, double y,
                            double scale) {
  const double s = scale;
  const double as = std::abs(s);
  const double rs = rasterScale(as);
  SpritePlacement p;
  p.rasterW = pixelsFor(info.width * rs * box.scale);
  p.rasterH = pixelsFor(info.height * rs * box.scale);
  p.flip = s < 0;
  // The box in room pixels; a negative scale turns it about the origin.
  const double left = x + std::min(-info.originX * s, (info.width - info.originX) * s);
  const double top = y + std::min(-info.originY * s, (info.height - info.originY) * s);
  p.dst = toOutput(box, left, top, info.width * as, info.height * as);
  p.dst.x = std::round(p.dst.x);
  p.dst.y = std::round(p.dst.y);
  if (rs == as) {  // drawn at its rasterised size: whole pixels, no blur
    p.dst.w = p.rasterW;
    p.dst.h = p.rasterH;
  }
  return p;
}

SpritePlacement placeBackground(const Letterbox& box) {
  SpritePlacement p;
  p.dst = {box.left, box.top, box.width, box.height};
  p.rasterW = std::max(1, static_cast<int>(std::lround(box.width)));
  p.rasterH = std::max(1, static_cast<int>(std::lround(box.height)));
  return p;
}

OutputRect missingBox(const Letterbox& box, double x, double y, double scale) {
  const double side = kMissingSize * std::abs(scale);
  return toOutput(box, x - side / 2, y - side / 2, side, side);
}

}  // namespace skyshot

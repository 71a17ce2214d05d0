// SPDX-License-Identifier: MIT
// What both painters (desktop and web) share about sprites: where and how big a
// sprite lands in output pixels, the size its art is rasterised at, the box
// drawn for a sprite that has no art, and the colours of the plain sky and of
// that box. Pure arithmetic on the letterbox and the manifest entry.
#pragma once

#include "engine/letterbox.h"
#include "engine/manifest.h"
#include "engine/services.h"

namespace skyshot {

inline constexpr Rgb kSky{112, 182, 232};    ///< behind a room that has no background
inline constexpr Rgb kMissing{255, 0, 200};  ///< the box of a sprite that has no art
inline constexpr double kMissingSize = 48;   ///< that box's side in room pixels at scale 1

/// A rectangle in output pixels.
struct OutputRect {
  double x = 0, y = 0, w = 0, h = 0;
};

/// Where one sprite is drawn and at what size its art is rasterised.
struct SpritePlacement {
  OutputRect dst;                ///< where it lands; its corner on whole pixels
  int rasterW = 1, rasterH = 1;  ///< the size in pixels to rasterise the art at
  bool flip = false;             ///< a negative scale: turned half a turn about the origin
};

/// The scale a sprite drawn at `scale` (not negative) is rasterised at: rounded
/// up to the next eighth, at least one eighth. A sprite whose scale changes
/// smoothly is rasterised at a handful of sizes, never smaller than it is drawn.
double rasterScale(double scale);

/// The room rectangle (x, y, w, h in room pixels) in output pixels.
OutputRect toOutput(const Letterbox& box, double x, double y, double w, double h);

/// Where entry `info` lands with its origin at room point (x, y), drawn at
/// `scale` (a negative scale mirrors the box about the origin). Drawn at its
/// raster size, it covers exactly the rasterised pixels, so it is not blurred.
SpritePlacement placeSprite(const Letterbox& box, const SpriteInfo& info, double x, double y,
                            double scale);

/// A room background: the whole room's box, rasterised at its size.
SpritePlacement placeBackground(const Letterbox& box);

/// The box drawn instead of a sprite without art: kMissingSize room pixels a
/// side at `scale`, centred on (x, y).
OutputRect missingBox(const Letterbox& box, double x, double y, double scale);

}  // namespace skyshot

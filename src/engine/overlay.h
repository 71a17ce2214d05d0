// SPDX-License-Identifier: MIT
// What the apps draw over the game's picture (targets, the HUD's labels, a
// miss mark, the volume): plain plates, texts, rings and sprites in room
// pixels, painted after the picture by each backend's painter. The game never
// sees them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/manifest.h"
#include "engine/services.h"

namespace skyshot {

/// One thing drawn over the picture, in room pixels.
struct OverlayItem {
  enum class Kind : uint8_t {
    Plate,   ///< a filled box: (x, y) its top-left corner, w x h its size
    Text,    ///< `text` in `font`, its top at y, placed along x by `align`
    Ring,    ///< a circle round (x, y) of radius w, its line h wide
    Sprite,  ///< manifest entry `sprite` with its origin at (x, y), at `scale`
  };
  enum class Align : uint8_t { Left, Centre, Right };

  Kind kind = Kind::Text;
  double x = 0, y = 0, w = 0, h = 0;
  double scale = 1;
  SpriteId sprite = kNoSprite;
  std::string text;
  std::string_view font;
  Align align = Align::Left;
  Rgb color = kWhite;
  double alpha = 1;
  /// Text only: a plate this many pixels wider on every side goes behind it
  /// (0: none), in plateColor at plateAlpha.
  double pad = 0;
  Rgb plateColor{16, 20, 38};
  double plateAlpha = 0.6;

  /// A Sprite item as the command a painter draws: at its scale, untinted.
  DrawCmd spriteCommand() const {
    DrawCmd cmd;
    cmd.sprite = sprite;
    cmd.x = x;
    cmd.y = y;
    cmd.scale = scale;
    return cmd;
  }

  friend bool operator==(const OverlayItem&, const OverlayItem&) = default;
};

/// Everything drawn over one picture, in drawing order.
using Overlay = std::vector<OverlayItem>;

}  // namespace skyshot

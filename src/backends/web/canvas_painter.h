// SPDX-License-Identifier: MIT
// Paints a frame's picture on the page's canvas: the 960 x 540 room scaled to
// fit and centred (bars on the sides left over), its background, every sprite
// and text of the draw list, then the shown house ads. Sprites come from the
// SVG files of the sprite manifest, rasterised by the page at the size they
// are drawn; texts use the game's fonts as the page loaded them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backends/sprite_layout.h"
#include "engine/draw_list.h"
#include "engine/letterbox.h"
#include "engine/overlay.h"
#include "backends/web/web_services.h"
#include "engine/manifest.h"

namespace skyshot {

class CanvasPainter {
 public:
  /// Registers every sprite file of the manifest with the page, once, under a
  /// number of its own; the page fetches a file when it is first drawn.
  explicit CanvasPainter(const Manifest& manifest);

  /// Paints the picture and the ads over the whole canvas. Art that is still
  /// loading is left out; the page asks for a new paint when it arrives.
  void paint(const DrawList& picture, const WebAds& ads, const Overlay& overlay = {});

  /// The room's place on the canvas at the last paint.
  const Letterbox& box() const { return box_; }

 private:
  void drawBackground(SpriteId id);
  void drawSprite(const DrawCmd& cmd);
  void drawText(const DrawCmd& cmd, const DrawList& picture);
  void drawPlaceholder(SpriteId id, const OutputRect& r);
  void drawAds(const WebAds& ads);
  /// The apps' signs over the picture, in room pixels.
  void drawOverlay(const Overlay& overlay);
  /// The page's file numbers of entry `id`, one a frame; null when it has no art.
  const std::vector<int>* framesOf(SpriteId id) const;

  const Manifest& manifest_;
  std::vector<std::vector<int>> frames_;  // by SpriteId: the page's file numbers
  Letterbox box_;
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// Paints a frame's picture onto an SDL renderer: the room letterboxed into the
// output, its background, then every sprite and text of the draw list. SVG
// sprites are rasterised at the real output size (crisp on high-DPI screens)
// and kept per size; rendered texts are kept too, since the HUD draws the same
// numbers frame after frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/draw_list.h"
#include "backends/sdl/assets.h"
#include "engine/letterbox.h"
#include "engine/overlay.h"

struct SDL_Renderer;

namespace skyshot {

class Painter {
 public:
  /// A painter for `renderer` (not owned; it must outlive the painter).
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  /// Opens the fonts and reads every sprite file of the manifest. False with a
  /// message naming the first file that is missing or damaged.
  bool load(PainterAssets assets, std::string& error);

  /// Paints `picture` over the whole output of w x h pixels.
  void paint(const DrawList& picture, int outputW, int outputH);

  /// Paints the apps' signs over the last picture, in its letterbox.
  void paintOverlay(const Overlay& overlay);

  /// The room's place in the output of the last paint.
  const Letterbox& box() const;

  /// Draws `text` in a named font (at its size times the room's scale) with its
  /// top-left corner at output pixel (x, y); for the shell's overlays.
  void drawOverlayText(std::string_view font, std::string_view text, double x, double y, Rgb color,
                       double alpha = 1);
  /// Width and height in output pixels that drawOverlayText would cover.
  void measureText(std::string_view font, std::string_view text, int& w, int& h);

  /// A one-line banner along the bottom of the room's box, over the picture
  /// of the last paint: a dark strip with `text` in the label font, for the
  /// shell's notices (e.g. that progress cannot be saved).
  void drawNotice(std::string_view text);

  /// Drops every texture (after the renderer lost them); they are made again
  /// when next drawn.
  void forgetTextures();

  /// How many rasterised sprites and rendered texts are kept now.
  size_t cachedSprites() const;
  size_t cachedTexts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace skyshot

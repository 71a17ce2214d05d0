// SPDX-License-Identifier: MIT
// Pictures of frames without a window: SDL's software renderer paints into a
// surface in memory, so no display or GPU is needed. The headless driver's
// screenshots, the painter's tests and the draw benchmark all use it.
#pragma once

#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "engine/overlay.h"
#include "backends/sdl/assets.h"

struct SDL_Renderer;

namespace skyshot {

class Painter;

/// A w x h picture in memory with a painter on it.
class SoftwareCanvas {
 public:
  /// A canvas of w x h pixels (the room's 960 x 540 unless told).
  explicit SoftwareCanvas(int w = kRoomWidth, int h = kRoomHeight);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  /// Loads the art. False with a message when the canvas could not be made or
  /// an asset is missing or damaged.
  bool load(PainterAssets assets, std::string& error);
  /// Paints a picture over the whole canvas.
  void paint(const DrawList& picture);
  /// The colour of one pixel (black outside the canvas).
  Rgb pixel(int x, int y) const;
  /// Writes the canvas as a PNG through a temporary file in the same folder, so
  /// that a failed write leaves nothing behind. False with a message.
  bool savePng(const std::string& path, std::string& error) const;
  /// The painter (valid after a successful load).
  Painter& painter();
  /// The renderer that paints into the canvas, for overlays drawn after paint().
  SDL_Renderer* renderer();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Paints `picture` at 960 x 540 with the art next to the executable (loaded
/// at the first call) and writes it as a PNG to `pngPath`. False with a message
/// in `error` when the art or the file fails; a failed write leaves no file.
/// The overlay, if any, is painted over the picture.
bool writeScreenshot(const DrawList& picture, const std::string& pngPath, std::string& error,
                     const Overlay& overlay = {});

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "backends/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backends/sdl/painter.h"

#ifdef __unix__
#include <unistd.h>
#endif

namespace skyshot {

// Turns a draw list into pixels in a memory surface through an SDL software renderer and a
// Painter, then lets callers read single pixels or save a PNG. The three are made in the order
// surface, renderer, painter, each only if the one before succeeded, so a null painter marks a
// canvas that could not be made. Assets must be loaded before painting, and drawing is batched, so
// the surface is current only after a flush. writeScreenshot runs the whole sequence on one canvas
// shared by all its calls.
struct SoftwareCanvas::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;

  ~Impl() {
    painter.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

SoftwareCanvas::SoftwareCanvas(int w, int h) : impl_(std::make_unique<Impl>()) {
  // Opaque RGB: the PNG has no alpha channel, like a photo of the screen.
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  if (impl_->renderer) impl_->painter = std::make_unique<Painter>(impl_->renderer);
}

SoftwareCanvas::~SoftwareCanvas() = default;

bool SoftwareCanvas::load(PainterAssets assets, std::string& error) {
  // The constructor cannot report a failure, so a canvas that was not made is first noticed here.
  if (!impl_->painter) {
    error = std::string("cannot make a picture in memory: ") + SDL_GetError();
    return false;
  }
  return impl_->painter->load(std::move(assets), error);
}

void SoftwareCanvas::paint(const DrawList& picture) {
  if (!impl_->painter) return;
  impl_->painter->paint(picture, impl_->surface->w, impl_->surface->h);
  SDL_RenderFlush(impl_->renderer);
}

Rgb SoftwareCanvas::pixel(int x, int y) const {
  if (impl_->renderer) SDL_RenderFlush(impl_->renderer);  // drawing is batched
  const SDL_Surface* s = impl_->surface;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Rgb{0, 0, 0};
  // Rows are stepped by pitch, which counts bytes and may include padding. With a pitch of 3840,
  // pixel (2, 1) starts at byte 3840 + 8 = 3848.
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
  uint32_t value = 0;
  std::memcpy(&value, row + static_cast<ptrdiff_t>(x) * 4, sizeof value);
  Rgb c;
  SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
  return c;
}

bool SoftwareCanvas::savePng(const std::string& path, std::string& error) const {
  if (!impl_->surface) {
    error = "no picture to write";
    return false;
  }
  if (path.empty()) {
    error = "cannot write a screenshot to an empty path";
    return false;
  }
  if (impl_->renderer) SDL_RenderFlush(impl_->renderer);
  std::string temp = path + ".partial";
#ifdef __unix__
  // The process id keeps two processes saving to the same path from writing into one temporary
  // file.
  temp += "-" + std::to_string(getpid());
#endif
  // Cleared so that an old errno is not blamed; if it is still 0 after the failure, SDL's own
  // message is used.
  errno = 0;
  SDL_RWops* out = SDL_RWFromFile(temp.c_str(), "wb");
  if (!out) {
    error = "cannot write '" + path + "': " + (errno ? std::strerror(errno) : SDL_GetError());
    return false;
  }
  // The last argument, 0, leaves the stream open, so the close below can be checked by itself.
  if (IMG_SavePNG_RW(impl_->surface, out, 0) != 0) {
    error = "cannot write '" + path + "': " + IMG_GetError();
    SDL_RWclose(out);
    std::remove(temp.c_str());
    return false;
  }
  // Closing writes out buffered data, so a full disk may show up only here.
  if (SDL_RWclose(out) != 0) {
    error = "cannot write '" + path + "': " + SDL_GetError();
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

Painter& SoftwareCanvas::painter() {
  return *impl_->painter;
}
SDL_Renderer* SoftwareCanvas::renderer() {
  return impl_->renderer;
}

bool writeScreenshot(const DrawList& picture, const std::string& pngPath, std::string& error,
                     const Overlay& overlay) {
  // One canvas for the whole run: its rasterised sprites and texts carry over
  // from one screenshot to the next.
  static std::unique_ptr<SoftwareCanvas> canvas;
  static std::string loadError;
  // A failed load leaves its message in loadError, so later calls return the same error without
  // trying again.
  if (!canvas && loadError.empty()) {
    // No SDL_Init: the software renderer needs no video, display or event
    // subsystem (and starting one would leave the process talking to D-Bus).
    auto made = std::make_unique<SoftwareCanvas>();
    PainterAssets assets;
    std::string why;
    if (!loadAssets(assetDirectory(), assets, why) || !made->load(std::move(assets), why))
      loadError = "cannot take screenshots: " + why;
    else
      canvas = std::move(made);
  }
  if (!canvas) {
    error = loadError;
    return false;
  }
  canvas->paint(picture);
  // Must follow paint, because the overlay is placed in the letterbox of the last painted picture.
  canvas->painter().paintOverlay(overlay);
  return canvas->savePng(pngPath, error);
}

}  // namespace skyshot

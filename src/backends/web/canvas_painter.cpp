#include "backends/web/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services.h"
#include "backends/web/web_host.h"

namespace skyshot {
namespace {

constexpr Rgb kSky{112, 182, 232};    // behind a room that has no background
constexpr Rgb kMissing{255, 0, 200};  // the box of a sprite that has no art
constexpr double kMissingSize = 48;   // its side in room pixels
constexpr double kLabelPx = 14;       // placeholder labels, in room pixels

// A scale rounded up to the next eighth: a sprite whose scale changes smoothly
// is rasterised at a handful of sizes, never smaller than it is drawn.
double rasterScale(double scale) {
  return std::max(0.125, std::ceil(scale * 8 - 1e-9) / 8);
}

}  // namespace

CanvasPainter::CanvasPainter(const Manifest& manifest) : manifest_(manifest) {
  std::unordered_map<std::string, int> ids;
  for (const auto& [name, info] : manifest.entries()) {
    std::vector<int>& list = frames_[&info];
    for (const std::string& file : info.files) {
      auto [it, fresh] = ids.emplace(file, static_cast<int>(ids.size()));
      if (fresh) webhost::addSpriteFile(it->second, file);
      list.push_back(it->second);
    }
  }
}

void CanvasPainter::paint(const DrawList& picture, const WebAds& ads) {
  box_ = fitRoom(webhost::canvasWidth(), webhost::canvasHeight());
  if (box_.scale <= 0) return;
  webhost::beginPaint(box_.left, box_.top, box_.width, box_.height);
  drawBackground(picture.background());
  for (const DrawCmd& cmd : picture.commands()) {
    if (cmd.kind == DrawCmd::Kind::Sprite)
      drawSprite(cmd);
    else
      drawText(cmd);
  }
  webhost::endRoom();
  drawAds(ads);
  webhost::endPaint();
}

void CanvasPainter::drawPlaceholder(std::string_view name, double x, double y, double w, double h) {
  webhost::fillRect(x, y, w, h, kMissing, 0.35);
  webhost::strokeRect(x, y, w, h, kMissing);
  webhost::drawLabel(name, kLabelPx * box_.scale, x, y, w, h, kWhite);
}

void CanvasPainter::drawBackground(std::string_view name) {
  webhost::fillRect(box_.left, box_.top, box_.width, box_.height, kSky, 1);
  if (name.empty()) return;
  const SpriteInfo* info = manifest_.find(name);
  auto it = info ? frames_.find(info) : frames_.end();
  if (it == frames_.end() || it->second.empty()) {
    drawPlaceholder(name, box_.left, box_.top, box_.width, box_.height);
    return;
  }
  const int pw = std::max(1, static_cast<int>(std::lround(box_.width)));
  const int ph = std::max(1, static_cast<int>(std::lround(box_.height)));
  webhost::drawSprite(it->second.front(), pw, ph, box_.left, box_.top, box_.width, box_.height,
                      false, kWhite);
}

void CanvasPainter::drawSprite(const DrawCmd& cmd) {
  if (cmd.scale == 0) return;
  const SpriteInfo* info = manifest_.find(cmd.name);
  auto it = info ? frames_.find(info) : frames_.end();
  const double s = cmd.scale;
  const double as = std::abs(s);
  if (it == frames_.end() || it->second.empty()) {
    const double side = kMissingSize * as;
    drawPlaceholder(cmd.name, box_.left + (cmd.x - side / 2) * box_.scale,
                    box_.top + (cmd.y - side / 2) * box_.scale, side * box_.scale,
                    side * box_.scale);
    return;
  }
  const std::vector<int>& list = it->second;
  const auto n = static_cast<int>(list.size());
  const int file = list[static_cast<size_t>(((cmd.subimage % n) + n) % n)];
  const double rs = rasterScale(as);
  const int pw = std::max(1, static_cast<int>(std::ceil(info->width * rs * box_.scale - 1e-6)));
  const int ph = std::max(1, static_cast<int>(std::ceil(info->height * rs * box_.scale - 1e-6)));
  // The box in room pixels; a negative scale turns it about the origin.
  const double left = cmd.x + std::min(-info->originX * s, (info->width - info->originX) * s);
  const double top = cmd.y + std::min(-info->originY * s, (info->height - info->originY) * s);
  const double x = std::round(box_.left + left * box_.scale);
  const double y = std::round(box_.top + top * box_.scale);
  double w = info->width * as * box_.scale;
  double h = info->height * as * box_.scale;
  if (rs == as) {  // drawn at its rasterised size: whole pixels, no blur
    w = pw;
    h = ph;
  }
  webhost::drawSprite(file, pw, ph, x, y, w, h, s < 0, cmd.color);
}

void CanvasPainter::drawText(const DrawCmd& cmd) {
  if (cmd.text.empty()) return;
  webhost::drawText(cmd.name, box_.scale, cmd.text, box_.left + cmd.x * box_.scale,
                    box_.top + cmd.y * box_.scale, cmd.color, cmd.alpha);
}

void CanvasPainter::drawAds(const WebAds& ads) {
  const double ratio = webhost::pixelRatio();
  for (int slot = 0; slot < WebAds::kSlots; ++slot) {
    const WebAds::Slot& s = ads.slots()[static_cast<size_t>(slot)];
    if (!s.shown) continue;
    const auto size = WebAds::slotSize(slot);
    const double x = s.x * ratio, y = s.y * ratio;
    const double w = size[0] * ratio, h = size[1] * ratio;
    webhost::fillRect(x, y, w, h, Rgb{28, 36, 64}, 235.0 / 255);
    webhost::strokeRect(x, y, w, h, Rgb{255, 200, 60});
    webhost::drawLabel("SKYSHOT  \xc2\xb7  more games soon", kLabelPx * ratio, x, y, w, h,
                       Rgb{255, 230, 160});
  }
}

}  // namespace skyshot

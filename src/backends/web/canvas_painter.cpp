// SPDX-License-Identifier: MIT
#include "backends/web/canvas_painter.h"

#include <string>
#include <unordered_map>

#include "engine/services.h"
#include "backends/web/web_host.h"

namespace skyshot {
namespace {

constexpr double kLabelPx = 14;  // placeholder labels, in room pixels

}  // namespace

// Each distinct file name gets the next number from 0, and entries that share a file share its
// number. Entry ids index frames_ directly, so they must be below the entry count. Only a
// reference to the manifest is kept, so the manifest must outlive the painter.
CanvasPainter::CanvasPainter(const Manifest& manifest) : manifest_(manifest) {
  std::unordered_map<std::string, int> ids;
  frames_.assign(manifest.entries().size(), {});
  for (const SpriteInfo& info : manifest.entries()) {
    std::vector<int>& list = frames_[info.id];
    for (const std::string& file : info.files) {
      // The map's size is read before the insertion, so the first file gets 0 and the next new one
      // 1; a repeated name keeps its old number and is not registered again.
      auto [it, fresh] = ids.emplace(file, static_cast<int>(ids.size()));
      if (fresh) webhost::addSpriteFile(it->second, file);
      list.push_back(it->second);
    }
  }
}

// A non-null result has at least one frame, which lets callers use front() and divide by the size.
// The pointer stays good because frames_ is not changed after construction.
const std::vector<int>* CanvasPainter::framesOf(SpriteId id) const {
  if (id >= frames_.size() || frames_[id].empty()) return nullptr;
  return &frames_[id];
}

void CanvasPainter::paint(const DrawList& picture, const WebAds& ads, const Overlay& overlay) {
  box_ = fitRoom(webhost::canvasWidth(), webhost::canvasHeight());
  // A canvas with no room for the picture ends the paint before beginPaint; box_ has already been
  // updated by then.
  if (box_.scale <= 0) return;
  webhost::beginPaint(box_.left, box_.top, box_.width, box_.height);
  drawBackground(picture.background());
  for (const DrawCmd& cmd : picture.commands()) {
    if (cmd.kind == DrawCmd::Kind::Sprite)
      drawSprite(cmd);
    else
      drawText(cmd, picture);
  }
  drawOverlay(overlay);
  // The ads come after the room is ended because they are placed from the canvas corner, not from
  // the letterbox, and may lie over the side bars.
  webhost::endRoom();
  drawAds(ads);
  webhost::endPaint();
}

void CanvasPainter::drawPlaceholder(SpriteId id, const OutputRect& r) {
  const std::string_view name = manifest_.name(id);
  // An id the manifest has no name for is labelled by its number, such as "#12".
  const std::string label = name.empty() ? "#" + std::to_string(id) : std::string(name);
  webhost::fillRect(r.x, r.y, r.w, r.h, kMissing, 0.35);
  webhost::strokeRect(r.x, r.y, r.w, r.h, kMissing);
  webhost::drawLabel(label, kLabelPx * box_.scale, r.x, r.y, r.w, r.h, kWhite);
}

void CanvasPainter::drawBackground(SpriteId id) {
  const SpritePlacement place = placeBackground(box_);
  const OutputRect& r = place.dst;
  // The opaque sky goes down first, so it shows when there is no background, while the art is
  // still loading and under a placeholder's translucent fill.
  webhost::fillRect(r.x, r.y, r.w, r.h, kSky, 1);
  if (id == kNoSprite) return;
  const std::vector<int>* list = framesOf(id);
  if (!list) {
    drawPlaceholder(id, r);
    return;
  }
  webhost::drawSprite(list->front(), place.rasterW, place.rasterH, r.x, r.y, r.w, r.h, false,
                      kWhite);
}

void CanvasPainter::drawSprite(const DrawCmd& cmd) {
  if (cmd.scale == 0) return;
  const std::vector<int>* list = framesOf(cmd.sprite);
  if (!list) {
    drawPlaceholder(cmd.sprite, missingBox(box_, cmd.x, cmd.y, cmd.scale));
    return;
  }
  const auto n = static_cast<int>(list->size());
  // Wraps the subimage into 0 .. n-1, also when negative: with 4 frames, 5 gives 1, and -1 gives
  // (-1 + 4) % 4 = 3.
  const int file = (*list)[static_cast<size_t>(((cmd.subimage % n) + n) % n)];
  // The entry can be dereferenced because framesOf found frames for this id, and those came from a
  // manifest entry.
  const SpritePlacement place =
      placeSprite(box_, *manifest_.at(cmd.sprite), cmd.x, cmd.y, cmd.scale);
  const OutputRect& r = place.dst;
  webhost::drawSprite(file, place.rasterW, place.rasterH, r.x, r.y, r.w, r.h, place.flip,
                      cmd.color);
}

void CanvasPainter::drawText(const DrawCmd& cmd, const DrawList& picture) {
  const std::string_view text = cmd.text(picture);
  if (text.empty()) return;
  webhost::drawText(cmd.font(picture), box_.scale, text, box_.left + cmd.x * box_.scale,
                    box_.top + cmd.y * box_.scale, cmd.color, cmd.alpha(picture));
}

void CanvasPainter::drawOverlay(const Overlay& overlay) {
  const double s = box_.scale;
  const auto ox = [&](double x) { return box_.left + x * s; };
  const auto oy = [&](double y) { return box_.top + y * s; };
  for (const OverlayItem& item : overlay) {
    switch (item.kind) {
      case OverlayItem::Kind::Plate:
        webhost::fillRect(ox(item.x), oy(item.y), item.w * s, item.h * s, item.color, item.alpha);
        break;
      case OverlayItem::Kind::Ring:
        webhost::strokeCircle(ox(item.x), oy(item.y), item.w * s, item.h * s, item.color,
                              item.alpha);
        break;
      case OverlayItem::Kind::Sprite:
        // An overlay item without a sprite is skipped here; passed on, it would be drawn as a
        // missing-art box.
        if (item.sprite != kNoSprite) drawSprite(item.spriteCommand());
        break;
      case OverlayItem::Kind::Text: {
        const double w = webhost::textWidth(item.font, s, item.text);
        double x = ox(item.x);
        // The width is already in canvas pixels, so it is subtracted unscaled: text 80 wide at x
        // 200 starts at 160 when centred and at 120 when right-aligned.
        if (item.align == OverlayItem::Align::Centre) x -= w / 2;
        if (item.align == OverlayItem::Align::Right) x -= w;
        const double y = oy(item.y);
        if (item.pad > 0 && w > 0) {
          // As tall as a line of the font (its size and a little).
          const double pad = item.pad * s, h = webhost::fontSize(item.font) * 1.05 * s;
          // The plate is drawn before the text so that it lies behind it. It reaches a full pad
          // out at each side but half a pad above and below: with pad 8, text 80 by 20 gets a
          // plate of 96 by 28.
          webhost::fillRect(x - pad, y - pad / 2, w + 2 * pad, h + pad, item.plateColor,
                            item.plateAlpha);
        }
        webhost::drawText(item.font, s, item.text, x, y, item.color, item.alpha);
        break;
      }
    }
  }
}

void CanvasPainter::drawAds(const WebAds& ads) {
  const double ratio = webhost::pixelRatio();
  for (int slot = 0; slot < WebAds::kSlots; ++slot) {
    const WebAds::Slot& s = ads.slots()[static_cast<size_t>(slot)];
    if (!s.shown) continue;
    const auto size = WebAds::slotSize(slot);
    // Slots are kept in display pixels, so position, size and label all take the pixel ratio
    // instead of the room's scale: at ratio 2, a 360 x 60 slot covers 720 x 120 canvas pixels.
    const double x = s.x * ratio, y = s.y * ratio;
    const double w = size[0] * ratio, h = size[1] * ratio;
    webhost::fillRect(x, y, w, h, Rgb{28, 36, 64}, 235.0 / 255);
    webhost::strokeRect(x, y, w, h, Rgb{255, 200, 60});
    webhost::drawLabel("SKYSHOT  \xc2\xb7  more games soon", kLabelPx * ratio, x, y, w, h,
                       Rgb{255, 230, 160});
  }
}

}  // namespace skyshot

// What one frame drew, in drawing order. The core fills it; the backends paint it
// (SDL renderer, canvas) and the headless driver prints it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/manifest.h"
#include "engine/services.h"

namespace skyshot {

struct DrawCmd {
  enum class Kind : uint8_t { Sprite, Text };
  Kind kind = Kind::Sprite;
  SpriteId sprite = kNoSprite;  ///< sprite only: the manifest entry drawn
  std::string_view name;        ///< text only: the font
  std::string text;       ///< text only
  double x = 0, y = 0;    ///< sprite: the instance's position; text: top-left corner
  double scale = 1;       ///< sprite only
  Rgb color;              ///< sprite: tint; text: colour
  double alpha = 1;       ///< text only
  int subimage = 0;       ///< sprite only: animation frame, 0 to the sprite's frames - 1
  uint64_t id = 0;        ///< sprite only: the drawn instance's serial, the same in every frame
};

/// The picture of one frame: an optional room background, then the commands.
class DrawList {
 public:
  /// Forgets the commands; their storage is kept for the next frame, and the
  /// list notes, as new ones are written over the old, whether any differ.
  void clear() {
    lastUsed_ = used_;
    lastBackground_ = background_;
    used_ = 0;
    background_ = kNoSprite;
    differs_ = false;
  }
  /// True when the list written since clear() differs from the one before it.
  bool differsFromLast() const {
    return differs_ || used_ != lastUsed_ || background_ != lastBackground_;
  }
  /// The manifest entry drawn behind everything; kNoSprite for plain sky.
  void setBackground(SpriteId sprite) { background_ = sprite; }
  SpriteId background() const { return background_; }

  /// Draws manifest entry `sprite` with its origin at (x, y), for the
  /// instance with serial `id` (0: none).
  void sprite(SpriteId sprite, double x, double y, double scale, Rgb tint, int subimage,
              uint64_t id = 0) {
    DrawCmd& c = next();
    if (!differs_ && !(c.kind == DrawCmd::Kind::Sprite && c.sprite == sprite && c.x == x &&
                       c.y == y && c.scale == scale && c.color == tint && c.subimage == subimage))
      differs_ = true;
    c.kind = DrawCmd::Kind::Sprite;
    c.sprite = sprite;
    c.name = {};
    c.text.clear();
    c.x = x;
    c.y = y;
    c.scale = scale;
    c.color = tint;
    c.alpha = 1;
    c.subimage = subimage;
    c.id = id;
  }
  /// Draws `text` in `font` with its top-left corner at (x, y).
  void text(std::string_view font, std::string_view text, double x, double y, Rgb color,
            double alpha) {
    DrawCmd& c = next();
    if (!differs_ && !(c.kind == DrawCmd::Kind::Text && c.name == font && c.text == text &&
                       c.x == x && c.y == y && c.color == color && c.alpha == alpha))
      differs_ = true;
    c.kind = DrawCmd::Kind::Text;
    c.sprite = kNoSprite;
    c.name = font;
    c.text.assign(text);
    c.x = x;
    c.y = y;
    c.scale = 1;
    c.color = color;
    c.alpha = alpha;
    c.subimage = 0;
    c.id = 0;
  }
  /// The commands of the frame, in drawing order.
  std::span<const DrawCmd> commands() const { return {cmds_.data(), used_}; }

 private:
  // The next slot; one past the last list's end counts as a difference.
  DrawCmd& next() {
    if (used_ >= lastUsed_) differs_ = true;
    if (used_ == cmds_.size()) cmds_.emplace_back();
    return cmds_[used_++];
  }

  std::vector<DrawCmd> cmds_;  // slots reused frame after frame
  size_t used_ = 0;
  SpriteId background_ = kNoSprite;
  size_t lastUsed_ = 0;  // the list before the last clear()
  SpriteId lastBackground_ = kNoSprite;
  bool differs_ = true;
};

}  // namespace skyshot

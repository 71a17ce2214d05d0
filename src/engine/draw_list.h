// What one frame drew, in drawing order. The core fills it; the backends paint it
// (SDL renderer, canvas) and the headless driver prints it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/manifest.h"
#include "engine/services.h"

namespace skyshot {

/// What a text command carries beyond a sprite's fields (font, string,
/// alpha); kept apart from the commands, so that a sprite command stays small.
class DrawText {
 public:
  std::string_view font;
  double alpha = 1;

  std::string_view text() const { return long_ ? std::string_view(longText_) : std::string_view(short_, size_); }
  /// Keeps a copy of s: in the text's own buffer when it is short (HUD
  /// numbers, labels), so that writing it costs no call into the string.
  void setText(std::string_view s) {
    size_ = static_cast<uint32_t>(s.size());
    long_ = s.size() > kShort;
    if (long_) {
      longText_.assign(s);
    } else {
      for (size_t i = 0; i < s.size(); ++i) short_[i] = s[i];
    }
  }

 private:
  static constexpr size_t kShort = 32;
  uint32_t size_ = 0;
  bool long_ = false;
  char short_[kShort];
  std::string longText_;  // only for a long one
};

/// One command. Sprites and texts share the fields above the accessors; a
/// text's font, string and alpha are reached through text(), font(), alpha().
struct DrawCmd {
  enum class Kind : uint8_t { Sprite, Text };
  double x = 0, y = 0;    ///< sprite: the instance's position; text: top-left corner
  double scale = 1;       ///< sprite only (1 for a text)
  const DrawText* extra = nullptr;  ///< text only: held by the DrawList
  uint64_t id = 0;        ///< sprite only: the drawn instance's serial, the same in every frame
  int subimage = 0;       ///< sprite only: animation frame, 0 to the sprite's frames - 1
  SpriteId sprite = kNoSprite;  ///< sprite only: the manifest entry drawn
  Rgb color;              ///< sprite: tint; text: colour
  Kind kind = Kind::Sprite;

  /// Text only: the string, its font and its alpha (empty, empty, 1 for a sprite).
  std::string_view text() const { return extra ? extra->text() : std::string_view(); }
  std::string_view font() const { return extra ? extra->font : std::string_view(); }
  double alpha() const { return extra ? extra->alpha : 1; }
};

/// The picture of one frame: an optional room background, then the commands.
class DrawList {
  // The command already in a slot draws this very sprite: compared field by
  // field as numbers, all at once (one branch, not seven).
  static bool sameSprite(const DrawCmd& c, SpriteId sprite, double x, double y, double scale,
                         Rgb tint, int subimage) {
    return (c.kind == DrawCmd::Kind::Sprite) & (c.sprite == sprite) & (c.x == x) & (c.y == y) &
           (c.scale == scale) & (c.color == tint) & (c.subimage == subimage);
  }
  static void writeSprite(DrawCmd& c, SpriteId sprite, double x, double y, double scale, Rgb tint,
                          int subimage, uint64_t id) {
    c.x = x;
    c.y = y;
    c.scale = scale;
    c.extra = nullptr;
    c.id = id;
    c.subimage = subimage;
    c.sprite = sprite;
    c.color = tint;
    c.kind = DrawCmd::Kind::Sprite;
  }

 public:
  DrawList() = default;
  DrawList(const DrawList& other) { *this = other; }
  DrawList(DrawList&&) = default;  // the texts stay where they are
  DrawList& operator=(DrawList&&) = default;
  DrawList& operator=(const DrawList& other) {
    if (this == &other) return *this;
    cmds_ = other.cmds_;
    texts_.clear();
    for (const auto& t : other.texts_) texts_.push_back(std::make_unique<DrawText>(*t));
    used_ = other.used_;
    textsUsed_ = other.textsUsed_;
    background_ = other.background_;
    lastUsed_ = other.lastUsed_;
    lastBackground_ = other.lastBackground_;
    differs_ = other.differs_;
    // The copy's commands point at its own texts: the frame's texts lie in
    // command order; a slot past the frame's end is only ever written over.
    size_t t = 0;
    for (size_t i = 0; i < cmds_.size(); ++i)
      if (cmds_[i].extra) cmds_[i].extra = i < used_ ? texts_[t++].get() : nullptr;
    return *this;
  }

  /// Forgets the commands; their storage is kept for the next frame, and the
  /// list notes, as new ones are written over the old, whether any differ.
  void clear() {
    lastUsed_ = used_;
    lastBackground_ = background_;
    used_ = 0;
    textsUsed_ = 0;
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
    if (!differs_) differs_ = !sameSprite(c, sprite, x, y, scale, tint, subimage);
    writeSprite(c, sprite, x, y, scale, tint, subimage, id);
  }
  /// Draws `text` in `font` with its top-left corner at (x, y).
  void text(std::string_view font, std::string_view text, double x, double y, Rgb color,
            double alpha) {
    DrawCmd& c = next();
    if (textsUsed_ == texts_.size()) texts_.push_back(std::make_unique<DrawText>());
    DrawText& t = *texts_[textsUsed_++];
    // Before any difference, this slot's old command was a text with this very
    // DrawText (the same number of texts came before it), not yet written over.
    // The same text as before in this slot is there already, to the letter.
    if (!differs_) {
      if (c.kind == DrawCmd::Kind::Text && c.x == x && c.y == y && c.color == color &&
          t.alpha == alpha && t.font == font && t.text() == text)
        return;
      differs_ = true;
    }
    t.font = font;
    t.setText(text);
    t.alpha = alpha;
    c.x = x;
    c.y = y;
    c.scale = 1;
    c.extra = &t;
    c.id = 0;
    c.subimage = 0;
    c.sprite = kNoSprite;
    c.color = color;
    c.kind = DrawCmd::Kind::Text;
  }
  /// The commands of the frame, in drawing order.
  std::span<const DrawCmd> commands() const { return {cmds_.data(), used_}; }

  /// Sprite commands written one after another with the list's bookkeeping in
  /// the run (in registers, for a walk that draws many sprites): open one with
  /// beginSprites(), write at most the number it was opened for, close it with
  /// endSprites() before anything else writes to the list.
  class SpriteRun {
   public:
    /// As DrawList::sprite().
    void sprite(SpriteId sprite, double x, double y, double scale, Rgb tint, int subimage,
                uint64_t id = 0) {
      DrawCmd& c = *at_;
      if (!differs_)
        differs_ = at_ >= lastEnd_ || !sameSprite(c, sprite, x, y, scale, tint, subimage);
      writeSprite(c, sprite, x, y, scale, tint, subimage, id);
      ++at_;
    }

   private:
    friend class DrawList;
    DrawCmd* at_ = nullptr;
    DrawCmd* lastEnd_ = nullptr;  // the end of the last frame's list
    bool differs_ = false;
  };
  /// A run with room for `most` sprite commands.
  SpriteRun beginSprites(size_t most) {
    if (cmds_.size() < used_ + most) cmds_.resize(used_ + most);
    SpriteRun run;
    run.at_ = cmds_.data() + used_;
    run.lastEnd_ = cmds_.data() + lastUsed_;
    run.differs_ = differs_;
    return run;
  }
  /// Closes a run: its commands join the list.
  void endSprites(const SpriteRun& run) {
    used_ = static_cast<size_t>(run.at_ - cmds_.data());
    differs_ = run.differs_;
  }

 private:
  // The next slot; one past the last list's end counts as a difference.
  DrawCmd& next() {
    if (used_ >= lastUsed_) differs_ = true;
    if (used_ == cmds_.size()) cmds_.emplace_back();
    return cmds_[used_++];
  }

  std::vector<DrawCmd> cmds_;  // slots reused frame after frame
  std::vector<std::unique_ptr<DrawText>> texts_;  // likewise, each where commands can point at it
  size_t used_ = 0;
  size_t textsUsed_ = 0;
  SpriteId background_ = kNoSprite;
  size_t lastUsed_ = 0;  // the list before the last clear()
  SpriteId lastBackground_ = kNoSprite;
  bool differs_ = true;
};

}  // namespace skyshot

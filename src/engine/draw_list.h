// SPDX-License-Identifier: MIT
// What one frame drew, in drawing order. The world fills it; the backends paint
// it (SDL renderer, canvas) and the headless driver prints it. It also tells
// whether a frame drew just what the frame before drew, so that a still scene
// (a paused game) is painted once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/manifest.h"
#include "engine/services.h"

namespace skyshot {

class DrawList;

/// One command. Sprites and texts share the fields; a text's font, letters
/// and alpha are kept in its list, reached through text(), font(), alpha().
struct DrawCmd {
  enum class Kind : uint8_t { Sprite, Text };
  /// textIndex of a sprite command.
  static constexpr uint32_t kNoText = 0xFFFFFFFF;

  double x = 0, y = 0;    ///< sprite: the instance's position; text: top-left corner
  double scale = 1;       ///< sprite only (1 for a text)
  uint64_t id = 0;        ///< sprite only: the drawn instance's serial, the same in every frame
  int subimage = 0;       ///< sprite only: animation frame, 0 to the sprite's frames - 1
  uint32_t textIndex = kNoText;  ///< text only: its entry among the list's texts
  SpriteId sprite = kNoSprite;   ///< sprite only: the manifest entry drawn
  Rgb color;              ///< sprite: tint; text: colour
  Kind kind = Kind::Sprite;

  /// Text only: the letters, font and alpha in `list`, the list the command
  /// belongs to (empty, empty, 1 for a sprite).
  std::string_view text(const DrawList& list) const;
  std::string_view font(const DrawList& list) const;
  double alpha(const DrawList& list) const;
};

/// The picture of one frame: an optional room background, then the commands.
class DrawList {
 public:
  /// Starts a new picture. The one drawn so far is kept, to compare the new
  /// one with; the storage of both is reused, so that a running game
  /// allocates nothing here.
  void clear();
  /// True when the picture drawn since clear() differs from the one before it.
  bool differsFromLast() const;
  /// The manifest entry drawn behind everything; kNoSprite for plain sky.
  void setBackground(SpriteId sprite) { background_ = sprite; }
  SpriteId background() const { return background_; }

  /// Draws manifest entry `sprite` with its origin at (x, y), for the
  /// instance with serial `id` (0: none).
  void sprite(SpriteId sprite, double x, double y, double scale, Rgb tint, int subimage,
              uint64_t id = 0) {
    cmds_.push_back({.x = x, .y = y, .scale = scale, .id = id, .subimage = subimage,
                     .sprite = sprite, .color = tint});
  }
  /// Draws `text` in `font` with its top-left corner at (x, y).
  void text(std::string_view font, std::string_view text, double x, double y, Rgb color,
            double alpha);
  /// The commands of the frame, in drawing order.
  std::span<const DrawCmd> commands() const { return cmds_; }

 private:
  friend struct DrawCmd;
  struct Text {
    std::string_view font;
    double alpha = 1;
    std::string letters;
  };
  /// Whether command `i` of this picture looks like command `i` of the last.
  bool looksAsBefore(size_t i) const;

  std::vector<DrawCmd> cmds_;
  std::vector<Text> texts_;  // entries (and their letters' storage) reused picture after picture
  size_t textsUsed_ = 0;
  SpriteId background_ = kNoSprite;
  // The picture before the last clear(), in storage the next picture reuses.
  std::vector<DrawCmd> lastCmds_;
  std::vector<Text> lastTexts_;
  SpriteId lastBackground_ = kNoSprite;
  bool hasLast_ = false;  // a first picture differs from the nothing before it
};

inline std::string_view DrawCmd::text(const DrawList& list) const {
  return kind == Kind::Text ? std::string_view(list.texts_[textIndex].letters) : std::string_view();
}
inline std::string_view DrawCmd::font(const DrawList& list) const {
  return kind == Kind::Text ? list.texts_[textIndex].font : std::string_view();
}
inline double DrawCmd::alpha(const DrawList& list) const {
  return kind == Kind::Text ? list.texts_[textIndex].alpha : 1;
}

}  // namespace skyshot

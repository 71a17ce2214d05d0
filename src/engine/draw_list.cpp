// SPDX-License-Identifier: MIT
#include "engine/draw_list.h"

#include <utility>

namespace skyshot {

// Records a picture as commands plus a pool of texts, and compares it with the picture before.
// Each new picture must begin with clear(), which swaps the finished one into the last-picture
// members and rewinds the counters; differsFromLast() then sets the two side by side.
void DrawList::clear() {
  std::swap(cmds_, lastCmds_);
  std::swap(texts_, lastTexts_);
  lastBackground_ = background_;
  hasLast_ = true;
  cmds_.clear();
  textsUsed_ = 0;
  background_ = kNoSprite;
}

void DrawList::text(std::string_view font, std::string_view text, double x, double y, Rgb color,
                    double alpha) {
  // Entries from textsUsed_ on are leftovers of an older picture, overwritten before the pool
  // grows.
  if (textsUsed_ == texts_.size()) texts_.emplace_back();
  const auto index = static_cast<uint32_t>(textsUsed_++);
  Text& t = texts_[index];
  // Only a view is kept, and the next picture is compared with it, so the font's characters must
  // outlive both pictures.
  t.font = font;
  t.alpha = alpha;
  t.letters.assign(text);
  cmds_.push_back({.x = x, .y = y, .textIndex = index, .color = color, .kind = DrawCmd::Kind::Text});
}

bool DrawList::looksAsBefore(size_t i) const {
  const DrawCmd& now = cmds_[i];
  const DrawCmd& before = lastCmds_[i];
  if (now.kind != before.kind || now.x != before.x || now.y != before.y || now.color != before.color)
    return false;
  // The serial is no part of the look: another instance drawn just so looks the same.
  if (now.kind == DrawCmd::Kind::Sprite)
    return now.sprite == before.sprite && now.scale == before.scale && now.subimage == before.subimage;
  const Text& a = texts_[now.textIndex];
  const Text& b = lastTexts_[before.textIndex];
  return a.alpha == b.alpha && a.font == b.font && a.letters == b.letters;
}

bool DrawList::differsFromLast() const {
  // Equal sizes also keep looksAsBefore(i) within lastCmds_.
  if (!hasLast_ || background_ != lastBackground_ || cmds_.size() != lastCmds_.size()) return true;
  for (size_t i = 0; i < cmds_.size(); ++i)
    if (!looksAsBefore(i)) return true;
  return false;
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "engine/draw_list.h"

namespace skyshot {

void DrawList::clear() {
  lastUsed_ = used_;
  lastBackground_ = background_;
  used_ = 0;
  textsUsed_ = 0;
  background_ = kNoSprite;
  differs_ = false;
}

void DrawList::text(std::string_view font, std::string_view text, double x, double y, Rgb color,
                    double alpha) {
  bool comparable;
  DrawCmd& c = nextSlot(comparable);
  if (textsUsed_ == texts_.size()) texts_.emplace_back();
  const uint32_t index = static_cast<uint32_t>(textsUsed_++);
  Text& t = texts_[index];
  const bool same = comparable && c.kind == DrawCmd::Kind::Text && c.color == color &&
                    c.x == x && c.y == y && t.alpha == alpha && t.font == font &&
                    t.letters == text;
  differs_ = differs_ || !same;
  c = {.x = x, .y = y, .textIndex = index, .color = color, .kind = DrawCmd::Kind::Text};
  t.font = font;
  t.alpha = alpha;
  t.letters.assign(text);
}

}  // namespace skyshot

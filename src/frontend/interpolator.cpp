// SPDX-License-Identifier: MIT
#include "frontend/interpolator.h"

#include <algorithm>
#include <cmath>

namespace skyshot {

// Blends sprite positions between two game frames, matched by instance id. remember() sorts the
// older picture's sprites by id, prepare() looks up those of the newer picture there and fills
// from_ with one entry per command, and blend() rebuilds the picture from both. blend() therefore
// needs the same picture that prepare() saw, or entries and commands no longer match.
void Interpolator::remember(const DrawList& picture) {
  before_.clear();
  for (const DrawCmd& c : picture.commands())
    if (c.kind == DrawCmd::Kind::Sprite && c.id != 0) before_.push_back({c.id, c.x, c.y, true});
  // Drawn by depth, so mostly but not always in serial order.
  std::sort(before_.begin(), before_.end(),
            [](const Spot& a, const Spot& b) { return a.id < b.id; });
  // An instance drawn twice has no single place to come from.
  for (size_t i = 1; i < before_.size(); ++i)
    if (before_[i].id == before_[i - 1].id) before_[i - 1].once = before_[i].once = false;
}

void Interpolator::settle() {
  before_.clear();
  from_.clear();
  moves_ = false;
}

void Interpolator::prepare(const DrawList& current) {
  from_.clear();
  moves_ = false;
  for (const DrawCmd& c : current.commands()) {
    From f{c.x, c.y, false};
    if (c.kind == DrawCmd::Kind::Sprite && c.id != 0) {
      const auto it = std::lower_bound(before_.begin(), before_.end(), c.id,
                                       [](const Spot& s, uint64_t id) { return s.id < id; });
      // From x 100, a move to 163 is blended; one to 164 is a jump.
      if (it != before_.end() && it->id == c.id && it->once && std::abs(c.x - it->x) < kJump &&
          std::abs(c.y - it->y) < kJump) {
        f = {it->x, it->y, true};
        if (it->x != c.x || it->y != c.y) moves_ = true;
      }
    }
    // Unpaired commands and texts get an entry too, which keeps the indices in step.
    from_.push_back(f);
  }
}

const DrawList& Interpolator::blend(const DrawList& current, double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  blended_.clear();
  blended_.setBackground(current.background());
  const auto cmds = current.commands();
  for (size_t i = 0; i < cmds.size(); ++i) {
    const DrawCmd& c = cmds[i];
    if (c.kind == DrawCmd::Kind::Text) {
      blended_.text(c.font(current), c.text(current), c.x, c.y, c.color, c.alpha(current));
      continue;
    }
    double x = c.x, y = c.y;
    // After settle() from_ is empty, so each sprite stays at its current place.
    if (i < from_.size() && from_[i].paired && alpha < 1) {
      // From 100 to 110 at alpha 0.25 gives 102.5.
      x = from_[i].x + (c.x - from_[i].x) * alpha;
      y = from_[i].y + (c.y - from_[i].y) * alpha;
    }
    blended_.sprite(c.sprite, x, y, c.scale, c.color, c.subimage, c.id);
  }
  return blended_;
}

}  // namespace skyshot

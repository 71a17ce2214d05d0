// SPDX-License-Identifier: MIT
#include "engine/draw_walk.h"

namespace skyshot {

DrawWalk::DrawWalk(const Registry& registry) : byDepth_(static_cast<size_t>(registry.depthRanks())) {
  for (std::vector<Instance*>& depth : byDepth_) depth.reserve(kRoomForOneKind);
}

void DrawWalk::join(Instance* in) {
  const Kind& kind = in->kind();
  if (kind.sprite || kind.drawsItself) byDepth_[static_cast<size_t>(kind.depthRank)].push_back(in);
}

int DrawWalk::subimage(const SpriteInfo& sprite, uint64_t frame, uint64_t serial) {
  const uint64_t frames = sprite.files.empty() ? 1 : sprite.files.size();
  return static_cast<int>((frame + serial * 3) / 4 % frames);
}

void DrawWalk::draw(World& w, DrawList& picture, uint64_t frame, uint64_t heldStep) {
  for (const std::vector<Instance*>& depth : byDepth_) {
    // By index: a draw handler may make an instance of this depth.
    for (size_t i = 0; i < depth.size(); ++i) {
      Instance* in = depth[i];
      if (in->removed() || !in->activeWhenHeld(heldStep)) continue;
      const Kind& kind = in->kind();
      if (kind.drawsItself) {
        in->draw(w);
        continue;
      }
      const SpriteInfo& sprite = *kind.sprite;
      picture.sprite(sprite.id, in->x, in->y, in->scale, in->tint,
                     subimage(sprite, frame, in->serial()), in->serial());
    }
  }
}

void DrawWalk::sweep() {
  for (std::vector<Instance*>& depth : byDepth_)
    std::erase_if(depth, [](const Instance* in) { return in->removed(); });
}

void DrawWalk::clear() {
  for (std::vector<Instance*>& depth : byDepth_) depth.clear();
}

}  // namespace skyshot

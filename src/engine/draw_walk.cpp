// SPDX-License-Identifier: MIT
#include "engine/draw_walk.h"

namespace skyshot {

// Sorts drawn instances into one list per depth rank and walks the lists in rank order to fill the
// picture. join() appends, so creation order holds within a depth, and sweep() keeps that order.
// Motion is applied on the way, until the first instance with a draw handler makes all the
// remaining ones move at once.
DrawWalk::DrawWalk(const Registry& registry) : byDepth_(static_cast<size_t>(registry.depthRanks())) {
  for (std::vector<Instance*>& depth : byDepth_) depth.reserve(kRoomForOneKind);
}

void DrawWalk::join(Instance* in) {
  const Kind& kind = in->kind();
  if (kind.isDrawn()) byDepth_[static_cast<size_t>(kind.depthRank)].push_back(in);
}

int DrawWalk::subimage(const SpriteInfo& sprite, uint64_t frame, uint64_t serial) {
  const size_t frames = sprite.files.size();
  if (frames <= 1) return 0;
  // With 3 images at frame 8, serial 1 gives 11 / 4 = 2, image 2, while serial 2 gives 14 / 4 = 3,
  // which wraps to image 0.
  return static_cast<int>((frame + serial * 3) / 4 % frames);
}

void DrawWalk::draw(World& w, DrawList& picture, uint64_t frame, uint64_t heldStep,
                    const Motion* motion) {
  for (size_t d = 0; d < byDepth_.size(); ++d) {
    const std::vector<Instance*>& depth = byDepth_[d];
    // By index: a draw handler may make an instance of this depth.
    for (size_t i = 0; i < depth.size(); ++i) {
      Instance* in = depth[i];
      if (!shows(*in, heldStep)) continue;
      const Kind& kind = in->kind();
      if (kind.drawsItself) {
        // A draw handler sees every instance where it moved to in this frame.
        if (motion) moveTheRest(d, i, heldStep, *motion);
        // The rest have now moved, this instance included; clearing the pointer keeps them from
        // moving twice.
        motion = nullptr;
        in->draw(w);
        continue;
      }
      if (motion) motion->move(*in);
      const SpriteInfo& sprite = *kind.sprite;
      picture.sprite(sprite.id, in->x, in->y, in->scale, in->tint,
                     subimage(sprite, frame, in->serial()), in->serial());
    }
  }
}

void DrawWalk::moveTheRest(size_t depth, size_t from, uint64_t heldStep, const Motion& motion) {
  // Only the starting depth skips the instances already passed; later depths begin at 0.
  for (size_t d = depth; d < byDepth_.size(); ++d)
    for (size_t i = d == depth ? from : 0; i < byDepth_[d].size(); ++i)
      if (Instance* in = byDepth_[d][i]; shows(*in, heldStep)) motion.move(*in);
}

void DrawWalk::sweep() {
  for (std::vector<Instance*>& depth : byDepth_)
    std::erase_if(depth, [](const Instance* in) { return in->removed(); });
}

void DrawWalk::clear() {
  // The lists are emptied but stay in place, since depthRank indexes them.
  for (std::vector<Instance*>& depth : byDepth_) depth.clear();
}

}  // namespace skyshot

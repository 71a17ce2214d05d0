// SPDX-License-Identifier: MIT
// Drawing: the instances with a sprite or a draw handler, by depth (lower
// first), each depth in creation order. An instance with a draw handler shows
// only what the handler draws; any other is its kind's sprite.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw_list.h"
#include "engine/instance.h"
#include "engine/motion.h"
#include "engine/registry.h"

namespace skyshot {

class DrawWalk {
 public:
  /// Room for every depth of the registry's kinds.
  explicit DrawWalk(const Registry& registry);

  /// Takes a new instance into its depth, if its kind is drawn at all.
  void join(Instance* in);
  /// Draws the instances that were active when drawing began (`heldStep` is
  /// the drawing's step number): one made or thawed by a draw handler shows
  /// from the next frame, one frozen by it still shows in this one. With a
  /// `motion`, each moves just before it is drawn (the frame's motion step
  /// left the drawn instances to the drawing).
  void draw(World& w, DrawList& picture, uint64_t frame, uint64_t heldStep, const Motion* motion);
  /// Forgets the removed instances (before the store deletes them).
  void sweep();
  /// Forgets everything (a room ends).
  void clear();

  /// The animation frame (wing beat) shown: it advances every 4 frames, each
  /// instance a little out of step with the others.
  static int subimage(const SpriteInfo& sprite, uint64_t frame, uint64_t serial);

 private:
  /// Whether the instance is drawn in the drawing of step `heldStep`.
  static bool shows(const Instance& in, uint64_t heldStep) {
    return !in.removed() && in.activeWhenHeld(heldStep);
  }
  /// Moves the instances from position `from` of depth `depth` on.
  void moveTheRest(size_t depth, size_t from, uint64_t heldStep, const Motion& motion);

  std::vector<std::vector<Instance*>> byDepth_;  // by the kind's depth rank
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The instances by what their kind does, each list in creation order: the
// frame's steps walk only the instances their step concerns. Which lists an
// instance joins follows from its kind alone.
#pragma once

#include <vector>

#include "engine/instance.h"
#include "engine/registry.h"

namespace skyshot {

struct RoleLists {
  std::vector<Instance*> steppers;     ///< kinds with an every-frame handler, but those that step last
  std::vector<Instance*> last;         ///< kinds that step after all others
  std::vector<Instance*> overlappers;  ///< kinds with an overlap partner and a sprite
  std::vector<Instance*> pressed;      ///< kinds a press reaches: a sprite and a press or release handler, or any press
  std::vector<Instance*> released;     ///< kinds a release reaches: a sprite and a release handler

  RoleLists();
  /// Puts a new instance into the lists of its kind.
  void join(Instance* in);
  /// Forgets the removed instances (before the store deletes them).
  void sweep();
  /// Forgets everything (a room ends).
  void clear();
};

}  // namespace skyshot

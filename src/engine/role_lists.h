// SPDX-License-Identifier: MIT
// The instances by what their kind does, each list in creation order: the
// frame's steps walk only the instances their step concerns. Which lists an
// instance joins follows from its kind alone.
#pragma once

#include <array>
#include <vector>

#include "engine/instance.h"
#include "engine/registry.h"

namespace skyshot {

struct RoleLists {
  std::vector<Instance*> steppers;     ///< kinds with an every-frame handler, but those that step last or glide
  std::vector<Instance*> last;         ///< kinds that step after all others
  std::vector<Instance*> overlappers;  ///< kinds with an overlap partner and a sprite
  std::vector<Instance*> pressed;      ///< kinds a press reaches: a sprite and a press or release handler, or any press
  std::vector<Instance*> released;     ///< kinds a release reaches: a sprite and a release handler
  std::vector<Instance*> undrawn;      ///< kinds that never show in the picture
  /// Resting instances (of kinds that glide) whose step is due, in the order
  /// they were woken; each is here once.
  std::vector<Instance*> due;

  RoleLists();
  /// Puts a new instance into the lists of its kind.
  void join(Instance* in);
  /// Makes a resting instance's step due (nothing for an instance that does
  /// not rest).
  void wake(Instance& in);
  /// Drops from `due` the instances that have stepped or are gone.
  void forgetStepped();
  /// Forgets the removed instances (before the store deletes them).
  void sweep();
  /// Forgets everything (a room ends).
  void clear();

 private:
  /// Every list above, for what is done to all of them alike.
  std::array<std::vector<Instance*>*, 7> every() {
    return {&steppers, &last, &overlappers, &pressed, &released, &undrawn, &due};
  }
};

}  // namespace skyshot

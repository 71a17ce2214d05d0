// SPDX-License-Identifier: MIT
#include "engine/role_lists.h"

namespace skyshot {

RoleLists::RoleLists() {
  for (std::vector<Instance*>* list : every())
    list->reserve(kRoomFor);
}

void RoleLists::join(Instance* in) {
  // A press or release would do nothing to a kind without the handler or
  // without a sprite to be pressed on; likewise an overlap.
  const Kind& kind = in->kind();
  if (kind.options.stepsLast)
    last.push_back(in);
  else if (kind.stepsItself && !kind.options.glide)
    steppers.push_back(in);
  if (kind.overlapPartner >= 0 && kind.sprite) overlappers.push_back(in);
  if ((kind.sprite && kind.hearsPress) || kind.hearsAnyPress) pressed.push_back(in);
  if (kind.sprite && kind.hearsRelease) released.push_back(in);
  if (!kind.isDrawn()) undrawn.push_back(in);
}

void RoleLists::wake(Instance& in) {
  if (in.stepDue_ || !in.kind().options.glide || !in.kind().stepsItself) return;
  in.stepDue_ = true;
  due.push_back(&in);
}

void RoleLists::forgetStepped() {
  std::erase_if(due, [](const Instance* in) { return !in->stepDue_ || in->removed(); });
}

void RoleLists::sweep() {
  auto removed = [](const Instance* in) { return in->removed(); };
  for (std::vector<Instance*>* list : every())
    std::erase_if(*list, removed);
}

void RoleLists::clear() {
  for (std::vector<Instance*>* list : every())
    list->clear();
}

}  // namespace skyshot

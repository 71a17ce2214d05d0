// SPDX-License-Identifier: MIT
#include "engine/stage.h"

#include <algorithm>

#include "engine/world_parts.h"

namespace skyshot {

Stage::Stage(const Platform& platform, uint64_t seed, Registry registry, Rooms rooms,
             Globals globals)
    : World(platform, seed, std::move(registry), std::move(rooms), std::move(globals)) {
  const Registry& kinds = parts_->registry;
  partners_.resize(kinds.size());
  for (std::vector<Instance*>& partners : partners_) partners.reserve(kRoomForOneKind);
  for (size_t k = 0; k < kinds.size(); ++k)
    if (kinds.at(static_cast<KindId>(k)).isOverlapPartner) partnerKinds_.push_back(static_cast<KindId>(k));
  const Manifest* manifest = kinds.manifest();
  for (int i = 0; i < parts_->rooms.size(); ++i)
    backgrounds_.push_back(manifest ? manifest->idOf(parts_->rooms.byIndex(i).background) : kNoSprite);
}

const DrawList& Stage::picture() const { return parts_->picture; }
uint64_t Stage::pictureGeneration() const { return parts_->pictureGeneration; }
bool Stage::switchAsked() const { return parts_->switchAsked; }

// ---------------------------------------------------------------- The frame

void Stage::runFrame() {
  ++frame_;
  overlapsDue_ = false;
  movesWhileDrawing_ = false;
  // Each step ends at once when a handler asks for a room switch; the switch
  // is made once that handler has run to its end, and the new room is drawn.
  parts_->countdowns.step(*this, frame_, parts_->switchAsked);
  if (!switchAsked()) stepPointer();
  if (!switchAsked()) stepEveryFrame();
  if (!switchAsked()) stepMotion();
  if (!switchAsked()) stepOverlap();
  input_.clear();
  if (switchAsked()) switchRooms();
  sweep();
  draw();
}

void Stage::beginHeldStep() {
  parts_->holding = true;
  ++parts_->heldStep;
}

void Stage::endHeldStep() { parts_->holding = false; }

void Stage::stepPointer() {
  if (input_.empty()) return;
  // Each press and release reaches the instances that were active when the
  // step began: one frozen by another's handler still hears it, one thawed
  // or made meanwhile does not.
  beginHeldStep();
  const size_t pressable = parts_->roles.pressed.size();
  const size_t releasable = parts_->roles.released.size();
  for (const Pointer& p : input_) {
    if (p.press)
      press(p.x, p.y, pressable);
    else
      release(p.x, p.y, releasable);
    if (switchAsked()) break;
  }
  endHeldStep();
}

void Stage::press(double x, double y, size_t reached) {
  const std::vector<Instance*>& pressed = parts_->roles.pressed;
  for (size_t i = 0; i < reached; ++i) {
    Instance* in = pressed[i];
    if (in->removed() || !in->activeWhenHeld(parts_->heldStep)) continue;
    if (hits(*in, x, y)) {
      in->press(*this);
      wake(*in);
      if (switchAsked()) return;
      if (in->removed()) continue;
    }
    if (in->kind().hearsAnyPress) {
      in->anyPress(*this);
      wake(*in);
      if (switchAsked()) return;
    }
  }
}

void Stage::release(double x, double y, size_t reached) {
  const std::vector<Instance*>& released = parts_->roles.released;
  for (size_t i = 0; i < reached; ++i) {
    Instance* in = released[i];
    if (in->removed() || !in->activeWhenHeld(parts_->heldStep)) continue;
    if (!hits(*in, x, y)) continue;
    in->release(*this);
    wake(*in);
    if (switchAsked()) return;
  }
}

void Stage::stepEveryFrame() {
  if (!stepFirstPass()) return;
  // Then the kinds that step last (the level's watchers, so that a kill
  // scored in this frame still counts), as they stood when the first pass
  // ended, and after them every instance made since then.
  const std::vector<Instance*>& all = parts_->store.all();
  const size_t madeBefore = all.size();
  const std::vector<Instance*>& last = parts_->roles.last;
  const size_t lastEnd = last.size();
  for (size_t i = 0; i < lastEnd; ++i) {
    Instance* in = last[i];
    if (!in->live()) continue;
    in->step(*this);
    if (switchAsked()) return;
  }
  for (size_t i = madeBefore; i < all.size(); ++i) {
    Instance* in = all[i];
    if (!in->live() || !in->kind().stepsItself) continue;
    in->stepDue_ = false;
    in->step(*this);
    if (switchAsked()) return;
  }
  parts_->roles.forgetStepped();
}

bool Stage::stepFirstPass() {
  // The steppers and the resting instances whose step is due, together in
  // creation order, those made meanwhile too (both lists grow at their ends).
  // A frozen one whose step is due keeps it for a later frame.
  const std::vector<Instance*>& steppers = parts_->roles.steppers;
  std::vector<Instance*>& due = parts_->roles.due;
  std::sort(due.begin(), due.end(),
            [](const Instance* a, const Instance* b) { return a->serial() < b->serial(); });
  size_t s = 0, d = 0;
  while (s < steppers.size() || d < due.size()) {
    const bool dueFirst =
        d < due.size() && (s == steppers.size() || due[d]->serial() < steppers[s]->serial());
    Instance* in = dueFirst ? due[d++] : steppers[s++];
    if (!in->live()) continue;
    in->stepDue_ = false;
    in->step(*this);
    if (switchAsked()) return false;
  }
  return true;
}

void Stage::stepMotion() {
  // Between motion and drawing only the overlap test reads positions. With
  // none to test, the drawn instances move as they are drawn, so that one
  // walk over them does both.
  overlapsDue_ = gatherPartners();
  movesWhileDrawing_ = !overlapsDue_;
  const Motion motion(globals_, parts_->roles);
  for (Instance* in : movesWhileDrawing_ ? parts_->roles.undrawn : parts_->store.all())
    if (in->live()) motion.move(*in);
}

bool Stage::gatherPartners() {
  // Who can be overlapped: the active instances of the partner kinds as
  // motion begins (motion freezes and removes nobody).
  bool anyPartner = false;
  for (KindId k : partnerKinds_) {
    std::vector<Instance*>& partners = partners_[static_cast<size_t>(k)];
    partners.clear();
    for (Instance* in : parts_->store.ofKind(static_cast<size_t>(k)))
      if (in->live()) partners.push_back(in);
    anyPartner = anyPartner || !partners.empty();
  }
  return anyPartner;
}

void Stage::stepOverlap() {
  if (!overlapsDue_) return;
  const std::vector<Instance*>& overlappers = parts_->roles.overlappers;
  const size_t n = overlappers.size();
  for (size_t i = 0; i < n; ++i) {
    Instance* a = overlappers[i];
    if (!a->live()) continue;
    overlapOne(*a, partners_[static_cast<size_t>(a->kind().overlapPartner)]);
    if (switchAsked()) return;
  }
}

namespace {

/// An instance's sprite box where it stands, at its scale.
struct Box {
  double left, top, right, bottom;
  Box(const Instance& in, const SpriteInfo& s)
      : left(in.x - s.originX * in.scale),
        top(in.y - s.originY * in.scale),
        right(left + s.width * in.scale),
        bottom(top + s.height * in.scale) {}
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

}  // namespace

void Stage::overlapOne(Instance& a, const std::vector<Instance*>& partners) {
  const Box boxA(a, *a.kind().sprite);
  for (Instance* b : partners) {
    const SpriteInfo* spriteB = b->kind().sprite;
    if (!b->live() || !spriteB || b == &a) continue;
    if (!boxA.overlaps(Box(*b, *spriteB))) continue;
    a.overlap(*this, *b);
    wake(a);
    if (switchAsked() || !a.live()) return;
  }
}

void Stage::draw() {
  DrawList& picture = parts_->picture;
  picture.clear();
  if (parts_->room >= 0) picture.setBackground(backgrounds_[static_cast<size_t>(parts_->room)]);
  beginHeldStep();
  const Motion motion(globals_, parts_->roles);
  parts_->drawing.draw(*this, picture, frame_, parts_->heldStep, movesWhileDrawing_ ? &motion : nullptr);
  endHeldStep();
  if (picture.differsFromLast() || parts_->pictureGeneration == 0) ++parts_->pictureGeneration;
}

void Stage::sweep() {
  // Every walk passes over removed instances, so they may wait: swept once
  // they make a quarter of the room, a crowded sky is not swept every frame.
  if (parts_->removed == 0 || parts_->removed * 4 < parts_->store.all().size()) return;
  // The lists first: the store deletes the instances.
  parts_->roles.sweep();
  parts_->countdowns.sweep();
  parts_->drawing.sweep();
  parts_->store.sweep();
  parts_->removed = 0;
}

// ---------------------------------------------------------------- Rooms

bool Stage::startRoom(std::string_view name) {
  const int i = parts_->rooms.indexOf(name);
  if (i < 0) return false;
  parts_->switchTo = i;
  parts_->switchAsked = true;
  switchRooms();
  return true;
}

void Stage::switchRooms() {
  // A room start may itself ask for a switch; follow a few, never forever.
  for (int hops = 0; switchAsked() && hops < 8; ++hops) startAskedRoom();
  parts_->switchAsked = false;
}

void Stage::startAskedRoom() {
  parts_->switchAsked = false;
  clearRoom();
  parts_->room = parts_->switchTo;
  const RoomDef& room = parts_->rooms.byIndex(parts_->room);
  platform_.trace->room(room.name);
  if (roomStartHook_) roomStartHook_();
  for (const Placement& p : room.placed) create(*p.kind, p.x, p.y);
  for (const auto& step : room.creationStep) step(*this);
  sweep();
}

void Stage::clearRoom() {
  parts_->roles.clear();
  parts_->countdowns.clear();
  parts_->drawing.clear();
  parts_->store.clear();
  parts_->removed = 0;
}

}  // namespace skyshot

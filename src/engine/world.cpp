#include "engine/world.h"

#include <bit>
#include <cmath>

namespace skyshot {

// ---------------------------------------------------------------- Instance

std::string_view Instance::object() const { return kind_->name; }

void Instance::setMotion(double speed, double directionDegrees) {
  if (directionDegrees == 0) {  // the flyers' heading, every frame
    dx_ = speed;
    dy_ = 0;
    return;
  }
  // Exact for the headings the game uses (multiples of 90 degrees).
  double d = std::fmod(directionDegrees, 360.0);
  if (d < 0) d += 360.0;
  double c, s;
  if (d == 0) {
    c = 1, s = 0;
  } else if (d == 90) {
    c = 0, s = 1;
  } else if (d == 180) {
    c = -1, s = 0;
  } else if (d == 270) {
    c = 0, s = -1;
  } else {
    const double rad = d * 3.14159265358979323846 / 180.0;
    c = std::cos(rad), s = std::sin(rad);
  }
  dx_ = speed * c;
  dy_ = -speed * s;
}

void Instance::arm(int n, int frames) {
  auto i = static_cast<size_t>(n);
  if (frames < 1) frames = 1;
  left_[i] = frames;
  armedIn_[i] = world_ ? world_->frame() : 0;
  running_ = static_cast<uint16_t>(running_ | (1U << n));
}

// ---------------------------------------------------------------- World

World::World(const Platform& platform, uint64_t seed, Registry registry, Rooms rooms)
    : platform_(platform),
      registry_(std::move(registry)),
      rooms_(std::move(rooms)),
      random_(seed) {
  rooms_.resolvePlacements(registry_);
  buckets_.resize(static_cast<size_t>(registry_.depthRanks()));
  partners_.resize(registry_.size());
  for (size_t k = 0; k < registry_.size(); ++k)
    if (registry_.at(static_cast<KindId>(k)).isOverlapPartner)
      partnerKinds_.push_back(static_cast<KindId>(k));
  const Manifest* manifest = registry_.manifest();
  for (int i = 0; i < rooms_.size(); ++i)
    backgrounds_.push_back(manifest ? manifest->idOf(rooms_.byIndex(i).background) : kNoSprite);
}

World::~World() = default;

std::string_view World::roomName() const {
  return room_ < 0 ? std::string_view{} : std::string_view(rooms_.byIndex(room_).name);
}

Instance& World::create(const Kind& kind, double x, double y) {
  std::unique_ptr<Instance> owned = kind.make();
  Instance& in = *owned;
  in.kind_ = &kind;
  in.world_ = this;
  in.x = x;
  in.y = y;
  in.serial_ = nextSerial_++;
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].instance = &in;
  in.handle_ = {slot, slots_[slot].generation};
  list_.push_back(std::move(owned));
  in.create(*this);
  return in;
}

void World::remove(Instance& in) {
  if (in.removed_) return;
  in.removed_ = true;
  anyRemoved_ = true;
}

void World::remove(Handle h) {
  if (Instance* in = get(h)) remove(*in);
}

Instance* World::get(Handle h) const {
  if (!h.isValid() || h.slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.slot];
  if (s.generation != h.generation || !s.instance || s.instance->removed_) return nullptr;
  return s.instance;
}

void World::removeAll(const Kind& kind) {
  forEachActive(kind, [this](Instance& in) { remove(in); });
}

void World::freezeAll(const Instance* caller) {
  for (auto& in : list_)
    if (in.get() != caller) in->active_ = false;
}

void World::thaw(const Kind& kind) {
  const Kind* k = &kind;
  for (auto& in : list_)
    if (in->kind_ == k) in->active_ = true;
}

void World::thawAll() {
  for (auto& in : list_) in->active_ = true;
}

void World::gotoRoom(RoomId room) {
  switch_ = Switch::To;
  switchTarget_ = room.index;
}

void World::gotoNext() {
  switch_ = Switch::To;
  switchTarget_ = (room_ + 1) % rooms_.size();  // the order wraps, so there is always a next room
}

void World::gotoPrevious() {
  switch_ = Switch::To;
  switchTarget_ = (room_ + rooms_.size() - 1) % rooms_.size();
}

void World::restartRoom() {
  switch_ = Switch::To;
  switchTarget_ = room_;
}

void World::drawText(double x, double y, std::string_view text) {
  picture_.text(font_, text, x, y, color_, alpha_);
}

void World::drawNumber(double x, double y, Number n) { drawText(x, y, std::to_string(n)); }

int World::count(const Kind& kind) const {
  const Kind* k = &kind;
  int n = 0;
  for (const auto& in : list_)
    if (in->kind_ == k && !in->removed_) ++n;
  return n;
}

const Instance* World::firstActive(const Kind& kind) const {
  const Kind* k = &kind;
  for (const auto& in : list_)
    if (in->kind_ == k && in->active_ && !in->removed_) return in.get();
  return nullptr;
}

bool World::hits(const Instance& in, double px, double py) {
  const SpriteInfo* s = in.kind_->sprite;
  if (!s) return false;
  const double left = in.x - s->originX * in.scale;
  const double top = in.y - s->originY * in.scale;
  return px >= left && px <= left + s->width * in.scale && py >= top &&
         py <= top + s->height * in.scale;
}

// ---------------------------------------------------------------- Rooms

void World::clearRoom() {
  list_.clear();
  for (Slot& s : slots_) {
    if (s.instance) ++s.generation;
    s.instance = nullptr;
  }
  freeSlots_.clear();
  for (uint32_t i = static_cast<uint32_t>(slots_.size()); i-- > 0;) freeSlots_.push_back(i);
  anyRemoved_ = false;
}

bool World::startRoom(std::string_view name) {
  int i = rooms_.indexOf(name);
  if (i < 0) return false;
  switch_ = Switch::To;
  switchTarget_ = i;
  performSwitch();
  return true;
}

void World::performSwitch() {
  // A room start may itself ask for a switch; follow a few, never forever.
  for (int hops = 0; switchPending() && hops < 8; ++hops) {
    switch_ = Switch::None;
    clearRoom();
    room_ = switchTarget_;
    const RoomDef& room = rooms_.byIndex(room_);
    platform_.trace->room(room.name);
    if (roomStartHook_) roomStartHook_();
    for (const Placement& p : room.placed) create(*p.kind, p.x, p.y);
    for (const auto& step : room.creationStep) step(*this);
    compact();
  }
  switch_ = Switch::None;
}

void World::compact() {
  if (!anyRemoved_) return;
  size_t keep = 0;
  for (size_t i = 0; i < list_.size(); ++i) {
    if (list_[i]->removed_) {
      Slot& s = slots_[list_[i]->handle_.slot];
      s.instance = nullptr;
      ++s.generation;
      freeSlots_.push_back(list_[i]->handle_.slot);
      list_[i].reset();
    } else {
      if (keep != i) list_[keep] = std::move(list_[i]);
      ++keep;
    }
  }
  list_.resize(keep);
  anyRemoved_ = false;
}

// ---------------------------------------------------------------- The frame

void World::runFrame() {
  ++frame_;
  // Each step stops at once when a handler asks for a room switch; the switch
  // is made after that handler has run to its end, then the new room is drawn.
  stepCountdowns();
  if (!switchPending()) stepPointer();
  if (!switchPending()) stepEveryFrame();
  if (!switchPending()) stepMotion();
  if (!switchPending()) stepOverlap();
  input_.clear();
  if (switchPending()) performSwitch();
  compact();
  drawFrame();
}

void World::stepCountdowns() {
  // New instances are appended and take part; those armed in this frame skip it.
  for (size_t i = 0; i < list_.size(); ++i) {
    Instance* in = list_[i].get();
    // Walk the countdowns that were running when this instance's turn came,
    // lowest number first; one armed meanwhile waits for the next frame anyway.
    for (unsigned bits = in->running_; bits != 0; bits &= bits - 1) {
      const int n = std::countr_zero(bits);
      if (!in->active_ || in->removed_) break;
      auto k = static_cast<size_t>(n);
      if (in->armedIn_[k] == frame_) continue;
      if (--in->left_[k] > 0) continue;
      in->running_ = static_cast<uint16_t>(in->running_ & ~(1U << n));
      in->countdown(*this, n);
      if (switchPending()) return;
    }
  }
}

void World::stepPointer() {
  if (input_.empty()) return;
  // Delivered to the instances active when the step began: one frozen by
  // another's handler still gets the press, one thawed or created does not.
  snapshot_.clear();
  for (auto& in : list_)
    if (in->active_ && !in->removed_) snapshot_.push_back(in.get());
  for (const Pointer& p : input_) {
    for (Instance* in : snapshot_) {
      if (in->removed_) continue;
      if (p.press) {
        if (hits(*in, p.x, p.y)) {
          in->press(*this);
          if (switchPending()) return;
        }
        if (in->removed_) continue;
        if (in->kind_->hearsAnyPress) {
          in->anyPress(*this);
          if (switchPending()) return;
        }
      } else if (hits(*in, p.x, p.y)) {
        in->release(*this);
        if (switchPending()) return;
      }
    }
  }
}

void World::stepEveryFrame() {
  // In creation order; kinds that step last go in a second pass, also in
  // creation order. Instances created meanwhile are appended and take part.
  bool anyLast = false;
  for (size_t i = 0; i < list_.size(); ++i) {
    Instance* in = list_[i].get();
    if (in->kind_->options.stepsLast) {
      anyLast = true;
      continue;
    }
    if (!in->active_ || in->removed_) continue;
    in->step(*this);
    if (switchPending()) return;
  }
  if (!anyLast) return;
  const size_t firstPassEnd = list_.size();  // later ones were made by the last kinds
  for (size_t i = 0; i < list_.size(); ++i) {
    Instance* in = list_[i].get();
    if (i < firstPassEnd && !in->kind_->options.stepsLast) continue;
    if (!in->active_ || in->removed_) continue;
    in->step(*this);
    if (switchPending()) return;
  }
}

void World::stepMotion() {
  for (auto& in : list_) {
    if (!in->active_ || in->removed_) continue;
    in->x += in->dx_;
    in->y += in->dy_;
  }
}

void World::stepOverlap() {
  // Gather the active instances of the kinds that are someone's partner, and
  // see whether anyone active overlaps with anything at all.
  for (KindId k : partnerKinds_) partners_[static_cast<size_t>(k)].clear();
  bool anyOverlapper = false, anyPartner = false;
  for (auto& in : list_) {
    if (!in->active_ || in->removed_) continue;
    const Kind& k = *in->kind_;
    if (k.overlapPartner >= 0) anyOverlapper = true;
    if (k.isOverlapPartner) {
      partners_[static_cast<size_t>(k.id)].push_back(in.get());
      anyPartner = true;
    }
  }
  if (!anyOverlapper) return;
  if (!anyPartner) return;
  const size_t n = list_.size();
  for (size_t i = 0; i < n; ++i) {
    Instance* a = list_[i].get();
    const KindId partner = a->kind_->overlapPartner;
    if (partner < 0 || !a->active_ || a->removed_ || !a->kind_->sprite) continue;
    const SpriteInfo& sa = *a->kind_->sprite;
    const double al = a->x - sa.originX * a->scale, at = a->y - sa.originY * a->scale;
    const double ar = al + sa.width * a->scale, ab = at + sa.height * a->scale;
    for (Instance* b : partners_[static_cast<size_t>(partner)]) {
      if (!b->active_ || b->removed_ || !b->kind_->sprite || b == a) continue;
      const SpriteInfo& sb = *b->kind_->sprite;
      const double bl = b->x - sb.originX * b->scale, bt = b->y - sb.originY * b->scale;
      const double br = bl + sb.width * b->scale, bb = bt + sb.height * b->scale;
      if (al < br && bl < ar && at < bb && bt < ab) {
        a->overlap(*this, *b);
        if (switchPending()) return;
        if (!a->active_ || a->removed_) break;
      }
    }
  }
}

void World::drawFrame() {
  picture_.clear();
  if (room_ >= 0) picture_.setBackground(backgrounds_[static_cast<size_t>(room_)]);
  for (auto& b : buckets_) b.clear();
  for (auto& in : list_)
    if (in->active_ && !in->removed_)
      buckets_[static_cast<size_t>(in->kind_->depthRank)].push_back(in.get());
  for (auto& bucket : buckets_) {
    for (Instance* in : bucket) {
      if (in->removed_) continue;
      if (in->kind_->drawsItself) {
        in->draw(*this);
      } else if (in->kind_->sprite) {
        // Animation frames (wing beats) advance every 4 frames, each instance
        // a little out of step with the others.
        const int subimage = static_cast<int>((frame_ + in->serial_ * 3) / 4);
        picture_.sprite(in->kind_->sprite->id, in->x, in->y, in->scale, in->tint, subimage);
      }
    }
  }
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "engine/world.h"

#include <charconv>
#include <cmath>

#include "engine/world_parts.h"

namespace skyshot {

// ---------------------------------------------------------------- Instance

std::string_view Instance::object() const { return kind_->name; }

Handle Instance::handle() const { return world_ ? world_->parts_->store.handleOf(*this) : Handle{}; }

void Instance::setHeading(double speed, double directionDegrees) {
  // Exact for the other headings the game uses (multiples of 90 degrees).
  double d = std::fmod(directionDegrees, 360.0);
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
  if (d < 0) d += 360.0;
  double c, s;
  // std::cos of a rounded right angle gives about 6e-17 instead of 0, which would make a straight
  // mover drift.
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
  // y grows downwards in a room, so the sign turns: speed 4 at 90 degrees gives dy -4, which is
  // up.
  dy_ = -speed * s;
}

// Does nothing for an instance that is in no world yet, as in a constructor run by kind.make().
void Instance::arm(int n, int frames) {
  if (world_) world_->parts_->countdowns.arm(*this, n, frames, world_->frame_);
}

int Instance::countdownLeft(int n) const {
  return world_ ? world_->parts_->countdowns.left(*this, n) : 0;
}

// ---------------------------------------------------------------- World

World::World(const Platform& platform, uint64_t seed, Registry registry, Rooms rooms,
             Globals globals)
    : parts_(std::make_unique<Parts>(seed, std::move(registry), std::move(rooms))),
      platform_(platform),
      globals_(std::move(globals)) {
  // Must use the registry held in parts_, as the parameter has been moved from. Afterwards every
  // placement has its kind, which a room start relies on.
  parts_->rooms.resolvePlacements(parts_->registry);
}

World::~World() = default;

Instance& World::create(const Kind& kind, double x, double y) {
  Instance* in = kind.make().release();  // the store owns it from here
  in->kind_ = &kind;
  in->world_ = this;
  in->x = x;
  in->y = y;
  if (parts_->holding) {
    // Made while a held step goes on: it was not there, so not active, when it began.
    in->heldIn_ = parts_->heldStep;
    in->activeAtStepStart_ = false;
  }
  // The kind, world and position are set before this, because the lists sort by kind. Joining
  // comes before the create handler, so that the handler already finds the instance registered.
  parts_->store.add(in, static_cast<size_t>(kind.id));
  parts_->roles.join(in);
  parts_->drawing.join(in);
  in->create(*this);
  // Gives a gliding kind that steps itself its first step; for other kinds this does nothing.
  wake(*in);
  return *in;
}

void World::wake(Instance& in) { parts_->roles.wake(in); }

// Only marks and counts. Stage::sweep() deletes later, so pointers held by a walk in progress stay
// valid. The early return keeps a second removal from being counted twice, as the sweep's
// threshold depends on that count.
void World::remove(Instance& in) {
  if (in.removed_) return;
  in.removed_ = true;
  ++parts_->removed;
}

void World::remove(Handle h) {
  if (Instance* in = get(h)) remove(*in);
}

void World::removeAll(const Kind& kind) {
  forEachActive(kind, [this](Instance& in) { remove(in); });
}

Instance* World::get(Handle h) const { return parts_->store.get(h); }

const std::vector<Instance*>& World::instancesOf(const Kind& kind) const {
  return parts_->store.ofKind(static_cast<size_t>(kind.id));
}

const std::vector<Instance*>& World::instances() const { return parts_->store.all(); }

// Frozen instances count too, since only removed ones are passed over; firstActive() asks for
// live() instead.
int World::count(const Kind& kind) const {
  int n = 0;
  for (const Instance* in : instancesOf(kind))
    if (!in->removed()) ++n;
  return n;
}

const Instance* World::firstActive(const Kind& kind) const {
  for (const Instance* in : instancesOf(kind))
    if (in->live()) return in;
  return nullptr;
}

bool World::hits(const Instance& in, double px, double py) {
  const SpriteInfo* s = in.kind().sprite;
  if (!s) return false;  // no art: nowhere to be pressed
  const double left = in.x - s->originX * in.scale;
  const double top = in.y - s->originY * in.scale;
  // All four edges count as hits: at x 100 with origin 20, width 40 and scale 2, the box takes 60
  // to 140 inclusive.
  return px >= left && px <= left + s->width * in.scale && py >= top &&
         py <= top + s->height * in.scale;
}

// The first change within a held step saves the state the instance had when the step began; later
// changes leave that record alone. Frozen and thawed again in one step, it still counts as active
// at the start. The step number in heldIn_ makes records from earlier steps stale without
// resetting them.
void World::setActive(Instance& in, bool active) {
  if (parts_->holding && in.heldIn_ != parts_->heldStep) {
    in.heldIn_ = parts_->heldStep;
    in.activeAtStepStart_ = in.active_;
  }
  in.active_ = active;
}

// A null caller spares nobody. Going through setActive() keeps the held step's record right.
void World::freezeAll(const Instance* caller) {
  for (Instance* in : instances())
    if (in != caller && in->active()) setActive(*in, false);
}

void World::thaw(const Kind& kind) {
  for (Instance* in : instancesOf(kind))
    if (!in->active()) setActive(*in, true);
}

void World::thawAll() {
  for (Instance* in : instances())
    if (!in->active()) setActive(*in, true);
}

// Only notes the wish: Stage switches once the running handler has returned, so the handler's
// instance is not deleted under it. A later request replaces the target of an earlier one.
void World::askSwitch(int room) {
  parts_->switchTo = room;
  parts_->switchAsked = true;
}

void World::gotoRoom(RoomId room) { askSwitch(room.index); }

// The room order wraps, so there is always a next and a previous room.
void World::gotoNext() { askSwitch((parts_->room + 1) % parts_->rooms.size()); }
void World::gotoPrevious() {
  // The size is added first because % keeps the sign: from room 0 of 5, (0 + 5 - 1) % 5 is 4,
  // where -1 % 5 would be -1.
  askSwitch((parts_->room + parts_->rooms.size() - 1) % parts_->rooms.size());
}
void World::restartRoom() { askSwitch(parts_->room); }

void World::setFont(std::string_view font) { parts_->font = font; }
void World::setColor(Rgb color) { parts_->color = color; }
void World::setAlpha(double alpha) { parts_->alpha = alpha; }
std::string_view World::font() const { return parts_->font; }

void World::drawText(double x, double y, std::string_view text) {
  parts_->picture.text(parts_->font, text, x, y, parts_->color, parts_->alpha);
}

void World::drawNumber(double x, double y, Number n) {
  char digits[24];  // any 64-bit number with its sign
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  // to_chars writes no terminating null, so the length comes from its end pointer.
  drawText(x, y, std::string_view(digits, static_cast<size_t>(end - digits)));
}

int World::random(int n) { return parts_->random.upTo(n); }
uint64_t World::randomState() const { return parts_->random.state(); }
void World::setRandomState(uint64_t state) { parts_->random.setState(state); }

void World::provide(std::type_index type, void* service) { parts_->services[type] = service; }
// at() throws for a type that was never provided. The pointer comes back as void*, so it must be
// cast to the very type it was provided under.
void* World::service(std::type_index type) const { return parts_->services.at(type); }

std::string_view World::roomName() const {
  // The room index is negative until a first room has started; the name is empty then.
  return parts_->room < 0 ? std::string_view{} : std::string_view(parts_->rooms.byIndex(parts_->room).name);
}

RoomId World::room() const { return RoomId{parts_->room}; }

const Registry& World::registry() const { return parts_->registry; }
const Rooms& World::rooms() const { return parts_->rooms; }

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "game/flyers/spawners.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/flyers/flyer_kinds.h"
#include "engine/registry.h"
#include "engine/rooms.h"
#include "engine/world.h"
#include "game/level/catalogue.h"

namespace skyshot {

namespace {

/// Arms its countdowns on creation, so that a spawner frozen at the level
/// start still has each whole first period ahead of it when play begins:
/// those of the flyers its level sends (outside a level, all of them).
class Spawner final : public Instance {
 public:
  struct Timer {
    int period;
    const Kind* flyer;
    double x;  ///< the flyer's entry edge
  };
  /// For each room by index, which of the timers run there (empty: all).
  using SendsByRoom = std::vector<std::vector<bool>>;
  /// Both are shared by the kind's spawners and outlive them.
  Spawner(const std::vector<Timer>& timers, const SendsByRoom& sends)
      : timers_(timers), sends_(sends) {}

  void create(World& w) override {
    const int room = w.room().index;
    const std::vector<bool>* runs = room >= 0 ? &sends_[static_cast<size_t>(room)] : nullptr;
    for (size_t n = 0; n < timers_.size(); ++n)
      if (!runs || runs->empty() || (*runs)[n]) arm(static_cast<int>(n), timers_[n].period);
  }

  void countdown(World& w, int n) override {
    const auto i = static_cast<size_t>(n);
    if (i >= timers_.size()) return;
    const Timer& t = timers_[i];
    w.create(*t.flyer, t.x, w.random(kSpawnHeightMax));
    arm(n, t.period);
  }

 private:
  const std::vector<Timer>& timers_;
  const SendsByRoom& sends_;
};

/// Which of a flock's timetable each level room runs: the rows its level names.
Spawner::SendsByRoom sendsByRoom(Flock flock, const Rooms& rooms) {
  const std::vector<SpawnTimer> timetable = timetableOf(flock);
  Spawner::SendsByRoom sends(static_cast<size_t>(rooms.size()));
  for (const LevelRecord& l : levels()) {
    std::vector<bool>& runs = sends[static_cast<size_t>(rooms.id(l.room).index)];
    for (const SpawnTimer& t : timetable)
      runs.push_back(std::find(l.flyers.begin(), l.flyers.end(), t.flyer) != l.flyers.end());
  }
  return sends;
}

}  // namespace

std::vector<SpawnTimer> timetableOf(Flock flock) {
  std::vector<SpawnTimer> timetable;
  for (const FlyerKind& k : flyerKinds())
    if (k.flock == flock) timetable.push_back({k.period, k.object});
  return timetable;
}

std::string_view spawnerOf(Flock flock) {
  for (const SpawnerKind& s : kSpawners)
    if (s.flock == flock) return s.object;
  return {};
}

void addSpawners(Registry& registry, const Rooms& rooms) {
  for (const SpawnerKind& s : kSpawners) {
    // Held by the kind's factory, which the registry keeps longer than any spawner lives.
    auto timers = std::make_shared<std::vector<Spawner::Timer>>();
    for (const SpawnTimer& t : timetableOf(s.flock))
      timers->push_back({t.period, &registry.kind(t.flyer), entryX(findFlyerKind(t.flyer)->heading)});
    auto sends = std::make_shared<const Spawner::SendsByRoom>(sendsByRoom(s.flock, rooms));
    registry.add(std::string(s.object),
                 [timers = std::shared_ptr<const std::vector<Spawner::Timer>>(timers), sends] {
                   return std::make_unique<Spawner>(*timers, *sends);
                 });
  }
}

}  // namespace skyshot

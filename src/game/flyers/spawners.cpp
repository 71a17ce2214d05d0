#include "game/flyers/spawners.h"

#include <memory>
#include <string>

#include "game/flyers/flyer_kinds.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace skyshot {

namespace {

/// Arms every countdown on creation, so that a spawner frozen at the level
/// start still has each whole first period ahead of it when play begins.
class Spawner final : public Instance {
 public:
  struct Timer {
    int period;
    const Kind* flyer;
    double x;  ///< the flyer's entry edge
  };
  /// `timers` is shared by the kind's spawners and outlives them.
  explicit Spawner(const std::vector<Timer>& timers) : timers_(timers) {}

  void create(World&) override {
    for (size_t n = 0; n < timers_.size(); ++n) arm(static_cast<int>(n), timers_[n].period);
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
};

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

void addSpawners(Registry& registry) {
  for (const SpawnerKind& s : kSpawners) {
    // Held by the kind's factory, which the registry keeps longer than any spawner lives.
    auto timers = std::make_shared<std::vector<Spawner::Timer>>();
    for (const SpawnTimer& t : timetableOf(s.flock))
      timers->push_back({t.period, &registry.kind(t.flyer), entryX(findFlyerKind(t.flyer)->heading)});
    registry.add(std::string(s.object), [timers = std::shared_ptr<const std::vector<Spawner::Timer>>(timers)] {
      return std::make_unique<Spawner>(*timers);
    });
  }
}

}  // namespace skyshot

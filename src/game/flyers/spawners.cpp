#include "game/flyers/spawners.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/flyers/flyer_kinds.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace skyshot {

namespace {

constexpr std::array<SpawnTimer, 12> kBirdTimers = {{
    {177, "o_bird_1"},
    {105, "o_afro_revers"},
    {96, "o_orel"},
    {168, "o_orel_revers"},
    {183, "o_fire_bird"},
    {150, "o_fire_bird_revers"},
    {159, "o_colibri"},
    {180, "o_colibri_revers"},
    {135, "o_sova"},
    {126, "o_sova_revers"},
    {150, "o_tukan"},
    {117, "o_tukan_revers"},
}};

constexpr std::array<SpawnTimer, 2> kPlaneTimers = {{
    {390, "o_plane"},
    {300, "o_plane_revers"},
}};

const std::array<SpawnerKind, 2> kSpawners = {{
    {"o_creater_birds", kBirdTimers},
    {"o_creator_planes", kPlaneTimers},
}};

/// Arms every countdown on creation, so that a spawner frozen at the level
/// start still has each whole first period ahead of it when play begins.
class Spawner final : public Instance {
 public:
  struct Target {
    const Kind* kind;
    double x;  ///< the flyer's entry edge
  };
  Spawner(const SpawnerKind& kind, std::shared_ptr<const std::vector<Target>> flyers)
      : kind_(kind), flyers_(std::move(flyers)) {}

  void create(World&) override {
    for (size_t n = 0; n < kind_.timers.size(); ++n)
      arm(static_cast<int>(n), kind_.timers[n].period);
  }

  void countdown(World& w, int n) override {
    const auto i = static_cast<size_t>(n);
    if (i >= kind_.timers.size()) return;
    const Target& t = (*flyers_)[i];
    w.create(*t.kind, t.x, w.random(kSpawnHeightMax));
    arm(n, kind_.timers[i].period);
  }

 private:
  const SpawnerKind& kind_;
  std::shared_ptr<const std::vector<Target>> flyers_;  // row n: countdown n's flyer
};

}  // namespace

std::span<const SpawnerKind> spawnerKinds() {
  return kSpawners;
}

void addSpawners(Registry& registry) {
  for (const SpawnerKind& k : kSpawners) {
    auto flyers = std::make_shared<std::vector<Spawner::Target>>();
    for (const SpawnTimer& t : k.timers) {
      const FlyerKind* fk = findFlyerKind(t.flyer);
      flyers->push_back({&registry.kind(t.flyer), fk ? entryX(fk->heading) : 0});
    }
    registry.add(std::string(k.object), [&k, flyers = std::shared_ptr<const std::vector<Spawner::Target>>(flyers)] {
      return std::make_unique<Spawner>(k, flyers);
    });
  }
}

}  // namespace skyshot

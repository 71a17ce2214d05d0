#include "game/flyers/spawners.h"

#include <array>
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
  explicit Spawner(const SpawnerKind& kind) : kind_(kind) {}

  void create(World& w) override {
    flyers_.clear();
    for (const SpawnTimer& t : kind_.timers) {
      const FlyerKind* fk = findFlyerKind(t.flyer);
      flyers_.push_back({w.registry().find(t.flyer), fk ? entryX(fk->heading) : 0});
    }
    for (size_t n = 0; n < kind_.timers.size(); ++n)
      arm(static_cast<int>(n), kind_.timers[n].period);
  }

  void countdown(World& w, int n) override {
    const auto i = static_cast<size_t>(n);
    if (i >= kind_.timers.size()) return;
    w.create(*flyers_[i].kind, flyers_[i].x, w.random(kSpawnHeightMax));
    arm(n, kind_.timers[i].period);
  }

 private:
  struct Target {
    const Kind* kind;
    double x;
  };
  const SpawnerKind& kind_;
  std::vector<Target> flyers_;
};

}  // namespace

std::span<const SpawnerKind> spawnerKinds() {
  return kSpawners;
}

void addSpawners(Registry& registry) {
  for (const SpawnerKind& k : kSpawners)
    registry.add(std::string(k.object), [&k] { return std::make_unique<Spawner>(k); });
}

}  // namespace skyshot

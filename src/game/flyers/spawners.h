// The spawners: each countdown of a spawner brings one flyer object in from
// its edge, at a random height, once per period of active frames.
#pragma once

#include <span>
#include <string_view>

#include "engine/instance.h"

namespace skyshot {

class Registry;

/// One countdown of a spawner: its period and the flyer it creates.
struct SpawnTimer {
  int period;
  std::string_view flyer;
};

/// A spawner object and its timetable (countdown n is row n).
struct SpawnerKind {
  std::string_view object;
  std::span<const SpawnTimer> timers;
};

/// The bird spawner and the plane spawner.
std::span<const SpawnerKind> spawnerKinds();

/// Spawn heights are drawn from 0 to this, then held to the flight band.
inline constexpr int kSpawnHeightMax = 500;

/// Registers o_creater_birds and o_creator_planes.
void addSpawners(Registry& registry);

}  // namespace skyshot

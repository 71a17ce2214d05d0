// SPDX-License-Identifier: MIT
// The spawners: each countdown of a spawner brings one flyer object in from
// its edge, at a random height, once per period of active frames. A spawner
// sends its flock: the rows of the flyer table that name it, countdown n
// sending the n-th of them, of those its level names.
#pragma once

#include <string_view>
#include <vector>

#include "game/flyers/flyer_table.h"

namespace skyshot {

class Registry;
class Rooms;

/// One countdown of a spawner: its period and the flyer it creates.
struct SpawnTimer {
  int period;
  std::string_view flyer;
};

/// The timetable of a flock's spawner, from the flyer table (countdown n is row n).
std::vector<SpawnTimer> timetableOf(Flock flock);
/// The spawner object that sends a flock.
std::string_view spawnerOf(Flock flock);

/// Spawn heights are drawn from 0 to this, then held to the flight band.
inline constexpr int kSpawnHeightMax = 500;

/// Registers the spawner of every flock (o_creater_birds, o_creator_planes);
/// in a level's room each sends the flyers that level names.
void addSpawners(Registry& registry, const Rooms& rooms);

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "game/flyers/placement.h"

#include <array>
#include <string>

#include "game/flyers/banners.h"
#include "game/flyers/pickups.h"
#include "game/flyers/spawners.h"
#include "game/level/catalogue.h"
#include "engine/rooms.h"

namespace skyshot {

namespace {

// Tokens stand in a column each side of the middle, so two never overlap.
constexpr std::array<double, 2> kTokenX = {300, 660};
// A token placed at this height reaches the top of the screen after `frames`.
double tokenY(int frames) {
  return kCrateSpawnY - static_cast<double>(kPickupFallSpeed) * frames;
}

}  // namespace

void placeFlyers(Rooms& rooms) {
  for (const LevelRecord& l : levels()) {
    const std::string room(l.room);
    for (Flock flock : l.sends)
      if (flock != Flock::Empty) rooms.place(room, std::string(spawnerOf(flock)), 0, 0);
    if (l.crates) rooms.place(room, std::string(kCrateSpawner), kCrateSpawnX, kCrateSpawnY);
    for (const BannerKind& b : bannerKinds()) rooms.place(room, std::string(b.object), 0, 0);
    for (size_t t = 0; t < l.tokens.size(); ++t)
      if (l.tokens[t] > 0)
        rooms.place(room, std::string(kSlowTimeToken), kTokenX[t], tokenY(l.tokens[t]));
  }
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "game/flyers/flyers.h"

#include "game/flyers/banners.h"
#include "game/flyers/flyer_kinds.h"
#include "game/flyers/pickups.h"
#include "game/flyers/placement.h"
#include "game/flyers/spawners.h"

namespace skyshot {

// Registers the flyers first, then the spawners, pickups and banners, and last places objects in
// the rooms by name.
void addFlyers(Registry& registry, Rooms& rooms) {
  addFlyerKinds(registry);
  addSpawners(registry, rooms);
  addPickups(registry);
  addBanners(registry);
  placeFlyers(rooms);
}

}  // namespace skyshot

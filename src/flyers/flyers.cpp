/*
 * Runs four setup calls on one shared registry first, and only then the call that works on the
 * rooms.
 */
#include "flyers/flyers.h"

#include "flyers/banners.h"
#include "flyers/flyer_kinds.h"
#include "flyers/pickups.h"
#include "flyers/placement.h"
#include "flyers/spawners.h"

namespace skyshot {

void addFlyers(Registry& registry, Rooms& rooms) {
  addFlyerKinds(registry);
  addSpawners(registry);
  addPickups(registry);
  addBanners(registry);
  placeFlyers(rooms);
}

}  // namespace skyshot

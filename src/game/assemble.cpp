#include "game/assemble.h"

#include "game/flyers/flyers.h"
#include "game/level/level_rooms.h"
#include "game/menus/menus.h"
#include "game/overlays/overlays.h"
#include "engine/registry.h"
#include "engine/rooms.h"

namespace skyshot {

void assembleGame(Registry& registry, Rooms& rooms) {
  addLevelPlay(registry, rooms);
  addFlyers(registry, rooms);
  addOverlays(registry, rooms);
  addMenus(registry, rooms);
}

}  // namespace skyshot

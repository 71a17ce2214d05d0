#include "game/assemble.h"

#include "flyers/flyers.h"
#include "level/level_rooms.h"
#include "menus/menus.h"
#include "overlays/overlays.h"
#include "shell/registry.h"
#include "shell/rooms.h"

namespace skyshot {

void assembleGame(Registry& registry, Rooms& rooms) {
  addLevelPlay(registry, rooms);
  addFlyers(registry, rooms);
  addOverlays(registry);
  addMenus(registry, rooms);
}

}  // namespace skyshot

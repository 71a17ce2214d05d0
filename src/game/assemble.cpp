// SPDX-License-Identifier: MIT
#include "game/assemble.h"

#include "game/flyers/flyers.h"
#include "game/level/level_rooms.h"
#include "game/menus/menus.h"
#include "game/overlays/overlays.h"
#include "engine/registry.h"
#include "engine/rooms.h"

namespace skyshot {

// Order matters, since next and previous rooms follow from it. Counting from 0, lvl1 is at 2,
// lvl16 at 17 and desert at 18, so a room added in between shifts all those after it.
std::vector<std::string> roomOrder() {
  std::vector<std::string> order = {"menu", "seasons"};
  for (int n = 1; n <= 16; ++n) order.push_back("lvl" + std::to_string(n));
  for (const char* select : {"desert", "mountains", "tropics", "sity"}) order.push_back(select);
  return order;
}

void assembleGame(Registry& registry, Rooms& rooms) {
  addLevelPlay(registry, rooms);
  addFlyers(registry, rooms);
  addOverlays(registry, rooms);
  addMenus(registry, rooms);
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "game/menus/menus.h"

#include "game/menus/links.h"
#include "game/menus/menu_parts.h"

namespace skyshot {

// Runs the registration of every menu screen, handing all of them the same registry and all but
// the links the rooms too.
void addMenus(Registry& registry, Rooms& rooms) {
  addMainMenu(registry, rooms);
  addLinks(registry, buildWebSettings());
  addLocationSelect(registry, rooms);
  addLevelSelects(registry, rooms);
}

}  // namespace skyshot

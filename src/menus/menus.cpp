/*
 * Assembles the menus by passing the shared registry, and rooms where needed, to each part.
 */
#include "menus/menus.h"

#include "menus/links.h"
#include "menus/menu_parts.h"

namespace skyshot {

void addMenus(Registry& registry, Rooms& rooms) {
  addMainMenu(registry, rooms);
  addLinks(registry, buildWebSettings());
  addLocationSelect(registry, rooms);
  addLevelSelects(registry, rooms);
}

}  // namespace skyshot

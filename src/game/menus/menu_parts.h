// SPDX-License-Identifier: MIT
// What the menu files share: the registration of each screen, and the plain
// images that have no behaviour of their own.
#pragma once

#include "engine/instance.h"

namespace skyshot {

class Registry;
class Rooms;

/// An image: drawn, nothing else.
class Picture final : public Instance {};

/// The main menu and its About page (room `menu`).
void addMainMenu(Registry& registry, Rooms& rooms);
/// The location select (room `seasons`), back_to_seasons and o_go_menu.
void addLocationSelect(Registry& registry, Rooms& rooms);
/// The level selects `mountains`, `tropics`, `sity` and `desert`.
void addLevelSelects(Registry& registry, Rooms& rooms);

}  // namespace skyshot

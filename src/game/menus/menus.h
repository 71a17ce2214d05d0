// SPDX-License-Identifier: MIT
// The menus: the main menu with its About page, links and ad tiles, the
// location select and the four level selects.
#pragma once

namespace skyshot {

class Registry;
class Rooms;

/// Registers every menu object and fills in the rooms menu, seasons,
/// mountains, tropics, sity and desert.
void addMenus(Registry& registry, Rooms& rooms);

}  // namespace skyshot

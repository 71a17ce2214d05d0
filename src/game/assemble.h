// SPDX-License-Identifier: MIT
// Puts the whole game together: every subsystem registers its objects and
// fills in the rooms it owns.
#pragma once

#include <string>
#include <vector>

namespace skyshot {

class Registry;
class Rooms;

/// The 22 rooms in the room order: menu, seasons, lvl1 .. lvl16, then the
/// level selects desert, mountains, tropics, sity. So the room after lvl16
/// (the win panel's next-level button) is the desert level select, the room
/// after menu is seasons and the room before seasons is menu.
std::vector<std::string> roomOrder();

/// Registers every object kind and fills in every room.
void assembleGame(Registry& registry, Rooms& rooms);

}  // namespace skyshot

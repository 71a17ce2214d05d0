// Puts the whole game together: every subsystem registers its objects and
// fills in the rooms it owns.
#pragma once

namespace skyshot {

class Registry;
class Rooms;

/// Registers every object kind and fills in every room.
void assembleGame(Registry& registry, Rooms& rooms);

}  // namespace skyshot

// The sixteen level rooms: their clocks and guns and the level start step.
#pragma once

namespace skyshot {

class Registry;
class Rooms;

/// Registers the level objects and fills in the level rooms.
void addLevelPlay(Registry& registry, Rooms& rooms);

}  // namespace skyshot

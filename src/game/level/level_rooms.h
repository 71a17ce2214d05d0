// SPDX-License-Identifier: MIT
// The sixteen level rooms: their clocks, guns and start sequence, the pause
// button and the end panels, and the level start step.
#pragma once

namespace skyshot {

class Registry;
class Rooms;

/// Registers the level objects and fills in the level rooms.
void addLevelPlay(Registry& registry, Rooms& rooms);

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The pause overlay: the pause button freezes the level and puts up a
// background, the score and four buttons (resume, restart, menu, locations).
#pragma once

namespace skyshot {

class Registry;
class Rooms;

/// Registers `o_pause` and the overlay pieces (its score label is one of the panel labels).
void addPause(Registry& registry, const Rooms& rooms);

}  // namespace skyshot

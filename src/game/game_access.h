// SPDX-License-Identifier: MIT
// The running world with write access, for the white-box tests and benchmarks
// that set up scenes by hand. Nothing above the game includes this: the apps
// change the game only through game/game.h.
#pragma once

#include "engine/stage.h"
#include "game/game.h"

namespace skyshot {

/// Write access to a game's world, for tests and benchmarks.
struct GameAccess {
  /// The game's world, to change at will.
  static Stage& world(Game& game) { return *game.world_; }
};

}  // namespace skyshot

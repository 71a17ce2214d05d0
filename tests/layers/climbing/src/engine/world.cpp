// SPDX-License-Identifier: MIT
// An engine file that reaches up into the game past the include roots: the
// include check must refuse it.
#include "engine/world.h"
#include "../../game/game.h"

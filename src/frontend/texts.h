// SPDX-License-Identifier: MIT
// Every word the shells and the frontend show a player, in one place, so that
// a translation has one file to change. The game's own rooms keep their texts
// where they are drawn ("LOADING...", "Double Kill"): those are the game's.
#pragma once

#include <string_view>

namespace skyshot::texts {

// ---- sounds and settings ----

// ---- targets and results ----

// ---- keys, focus and help ----

// ---- replays ----

}  // namespace skyshot::texts

// SPDX-License-Identifier: MIT
// How handlers reach the progress store of the running game.
#pragma once

#include "game/progress/progress_store.h"
#include "engine/world.h"

namespace skyshot {

/// The running game's progress store.
inline ProgressStore& progress(World& w) { return w.service<ProgressStore>(); }

}  // namespace skyshot

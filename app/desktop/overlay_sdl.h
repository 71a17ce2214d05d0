// SPDX-License-Identifier: MIT
// The session's overlay (focus ring, locked sign, "Quit?", the controls)
// painted over the desktop's picture.
#pragma once

#include <SDL.h>

#include <vector>

#include "frontend/overlay_marks.h"

namespace skyshot {

class Painter;

/// Paints the marks over the room's box of the last paint.
void drawOverlay(SDL_Renderer* renderer, Painter& painter, const std::vector<OverlayMark>& marks);

}  // namespace skyshot

// The desktop game: a window, the fixed 30 frames per second of the game's
// logic, mouse and touch as one pointer, sound, and the keys of the desktop
// (F11 / Alt+Enter fullscreen, M mute, Esc / P pause).
#pragma once

#include "options.h"

namespace skyshot {

/// Runs the game in a window until it is closed. Returns the process's exit
/// status: 0 when closed, 1 when there is no display, or the window or the
/// assets cannot be had (one line on stderr says why).
int runDesktop(const DesktopOptions& options);

}  // namespace skyshot

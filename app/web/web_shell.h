// SPDX-License-Identifier: MIT
// The browser game: requestAnimationFrame and the tab's visibility driving the
// session (which runs the 30 game frames a second and keeps the veils that wait
// for a tap: at the start, to unlock sound, and after the tab was hidden; the
// page draws them), the page's pointer input handed to it, and the page's test
// hook.
//
// The page (app/web) calls the exported skyshot_* functions:
//   skyshot_pointer(down, x, y)   a pointer press (1) or release (0) at canvas pixels
//   skyshot_resume()              the tap that lifts a veil
//   skyshot_key(name, down)       a key going down or up ("left", "space" ...)
//   skyshot_pad(name, down)       a gamepad button going down or up ("a", "start" ...)
//   skyshot_stick(axis, value)    the left stick ("leftx", "lefty"), -1 to 1
//   skyshot_pointer_moved()       the mouse moved: the crosshair hides
//   skyshot_toggle_mute()         the page's sound button
//   skyshot_set_muted(muted)      the remembered sound setting
//   skyshot_set_guard(on)         the remembered double-tap guard (G toggles it)
//   skyshot_guard()               1 while the guard is on
//   skyshot_invalidate()          paint again (art loaded, canvas resized)
//   skyshot_upright(upright)      the phone is held upright (1: the game waits) or sideways (0)
//   skyshot_state()               the state line, as the sim prints it
//   skyshot_stats()               timings of the frames so far, as JSON
//   skyshot_debug_set/create/room the sim's set, create and room commands
//   skyshot_debug_step(n)         the sim's step: n frames now, whatever the clock
//   skyshot_debug_press/release   the sim's press and release, at room coordinates
// The first debug step, press or release hands the game to the test for good:
// from then on no animation frame runs a game frame and the page's pointer
// is ignored, so the frames are exactly those the test ran.
#pragma once

#include <cstdint>

namespace skyshot {

/// Starts the game in the page with this seed and returns; from then on the
/// browser's animation frames drive it.
void runWeb(uint64_t seed);

}  // namespace skyshot

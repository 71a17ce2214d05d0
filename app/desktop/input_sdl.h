// SPDX-License-Identifier: MIT
// What the desktop's keyboard and gamepad mean to the game, the crosshair over
// the picture, and the mouse pointer's look: SDL's names turned into the
// session's keys and buttons.
#pragma once

#include <SDL.h>

#include "engine/letterbox.h"
#include "frontend/controls.h"

namespace skyshot {

/// The game's key for an SDL key; false for a key the game does not use.
/// Arrows and Space/Enter/Z/Tab/Esc/P/M go by their label, WASD by their place.
bool gameKey(const SDL_Keysym& key, Key& out);

/// The game's gamepad button for an SDL game controller button; false for others.
bool gamePadButton(Uint8 button, PadButton& out);

/// A stick axis of SDL (-32768 .. 32767) as -1 .. 1.
double stickValue(Sint16 value);

/// The right trigger as a button: true once pressed past the half, false again
/// below a third (so that a trigger held near the point does not chatter).
bool triggerHeld(Sint16 value, bool wasHeld);

/// Draws the crosshair at the aim (when it is shown), through the letterbox.
void drawCrosshair(SDL_Renderer* renderer, const Letterbox& box, const AimPoint& aim);

/// The mouse pointer: a crosshair while a level runs, the arrow elsewhere, and
/// hidden while the keyboard's crosshair is shown.
class PointerLook {
 public:
  PointerLook();
  ~PointerLook();
  PointerLook(const PointerLook&) = delete;
  PointerLook& operator=(const PointerLook&) = delete;

  /// Shows the look for the game as it stands (cheap when nothing changed).
  void update(bool inLevel, bool aimShown);

 private:
  SDL_Cursor* crosshair_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  int inLevel_ = -1;  // -1: not set yet
  int hidden_ = -1;
};

}  // namespace skyshot

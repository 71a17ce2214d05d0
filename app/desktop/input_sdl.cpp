// SPDX-License-Identifier: MIT
#include "input_sdl.h"

#include <algorithm>
#include <cmath>

#include "frontend/crosshair.h"

namespace skyshot {

// Turns SDL's keys, pad buttons and axis values into the session's own, draws the crosshair and
// switches the mouse pointer's look. The free functions keep no state: triggerHeld is handed the
// previous answer by its caller, which stores the new one for the next axis event. When gameKey or
// gamePadButton returns false, the output is left unwritten, so the caller must test the result
// first. PointerLook remembers the last look it set, so the main loop can call update on each
// pass.
bool gameKey(const SDL_Keysym& key, Key& out) {
  switch (key.scancode) {  // by their place, whatever the layout
    case SDL_SCANCODE_W: out = Key::W; return true;
    case SDL_SCANCODE_A: out = Key::A; return true;
    case SDL_SCANCODE_S: out = Key::S; return true;
    case SDL_SCANCODE_D: out = Key::D; return true;
    default: break;
  }
  // Reached only when the place was not one of WASD: on a French layout the key labelled Z sits at
  // W's place and gives Key::W, not Key::Z.
  switch (key.sym) {
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: out = Key::Shift; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Enter; return true;
    case SDLK_z: out = Key::Z; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_p: out = Key::P; return true;
    case SDLK_m: out = Key::M; return true;
    case SDLK_r: out = Key::R; return true;
    case SDLK_g: out = Key::G; return true;
    case SDLK_F1: out = Key::F1; return true;
    case SDLK_QUESTION: out = Key::Question; return true;
    case SDLK_SLASH:  // '?' on the layouts that put it over '/'
      // SDL reports the key's unshifted symbol, so Shift has to be read from the modifiers.
      if ((key.mod & KMOD_SHIFT) == 0) return false;
      out = Key::Question;
      return true;
    default: return false;
  }
}

bool gamePadButton(Uint8 button, PadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpRight; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpDown; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    default: return false;
  }
}

// The clamp matters at one end: -32768 / 32767 is just below -1.
double stickValue(Sint16 value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

bool triggerHeld(Sint16 value, bool wasHeld) {
  const double v = value / 32767.0;
  // At 13107 (0.4) a held trigger stays held, but a released one does not start.
  return wasHeld ? v > 1.0 / 3 : v > 0.5;
}

void drawCrosshair(SDL_Renderer* renderer, const Letterbox& box, const AimPoint& aim) {
  if (!aim.shown || box.scale <= 0) return;
  // The crosshair grows with the picture, but never below its size at scale 1.
  const double size = std::max(1.0, box.scale);
  // The centre follows the true scale, even below 1: with left 100, scale 2 and aim.x 50, cx is
  // 200.
  const double cx = box.left + aim.x * box.scale, cy = box.top + aim.y * box.scale;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // Bars are taken around (0, 0) so that their offsets grow by size alone, apart from the aim's
  // position.
  for (const CrosshairBar& b : crosshairBars(0, 0)) {
    const SDL_FRect r{static_cast<float>(cx + b.x * size), static_cast<float>(cy + b.y * size),
                      static_cast<float>(b.w * size), static_cast<float>(b.h * size)};
    SDL_SetRenderDrawColor(renderer, b.color.r, b.color.g, b.color.b, 255);
    SDL_RenderFillRectF(renderer, &r);
  }
}

PointerLook::PointerLook()
    : crosshair_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR)),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)) {}

// Must run while SDL's video is still up, so the owner has to go before SDL quits.
PointerLook::~PointerLook() {
  if (crosshair_) SDL_FreeCursor(crosshair_);
  if (arrow_) SDL_FreeCursor(arrow_);
}

void PointerLook::update(bool inLevel, bool aimShown) {
  // The initial -1 matches neither 0 nor 1, so the first call sets both looks.
  if (static_cast<int>(inLevel) != inLevel_) {
    inLevel_ = inLevel;
    if (SDL_Cursor* c = inLevel ? crosshair_ : arrow_) SDL_SetCursor(c);
  }
  if (static_cast<int>(aimShown) != hidden_) {
    hidden_ = aimShown;
    SDL_ShowCursor(aimShown ? SDL_DISABLE : SDL_ENABLE);
  }
}

}  // namespace skyshot

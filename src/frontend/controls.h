// SPDX-License-Identifier: MIT
// Playing without a mouse: the aim point that keys and a gamepad move over the
// room, and the trigger that presses there.
//
// The aim is a point in room pixels, drawn by the apps as a crosshair over the
// game (it is no instance of the game). Arrow keys, WASD and the d-pad move it
// from a precise start, speeding up while held; the left stick moves it in
// proportion to its deflection past a dead zone; Shift slows both for fine
// aim. The trigger (Space, Enter, Z, the pad's A or right trigger) going down
// is a pointer press at the aim and going up a release there, through the
// same pointer input as a mouse, so every press in a level is a shot and every
// button acts as it would under a finger. Tab / Shift+Tab and the shoulder
// buttons jump the aim to the next / previous button that does something, the
// screen's main action first; P and the pad's Start tap the pause or resume
// button; Esc and the pad's B tap the screen's way back (a page's close
// first), or else the pause or resume button; R, the pad's Y and Back restart
// the level (the screen's restart button, or at once in play). Every press
// goes through the double-tap guard (frontend/tap_guard.h).
//
// Events come in between frames and reach the game at once (its pointer queue
// delivers them in the next frame); the aim moves once per game frame, in
// advance(), so a run replays the same from the same inputs.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/services.h"
#include "frontend/tap_guard.h"

namespace skyshot {

class Game;

/// The keys the game listens to.
enum class Key {
  Left, Right, Up, Down, W, A, S, D, Shift, Space, Enter, Z, Tab, Escape, P, M, R, G, F1, Question
};
/// A gamepad's buttons that the game listens to (the right trigger counts as a button).
enum class PadButton {
  A, B, Start, LeftShoulder, RightShoulder, DpLeft, DpRight, DpUp, DpDown, RightTrigger, Y, Back
};
/// The left stick's two axes.
enum class PadAxis { LeftX, LeftY };

/// The key of that name (`left`, `space`, `escape` ...), as the sim and the page spell them.
std::optional<Key> keyNamed(std::string_view name);
/// The gamepad button of that name (`a`, `start`, `dpleft`, `righttrigger` ...).
std::optional<PadButton> padButtonNamed(std::string_view name);
/// The stick axis of that name (`leftx`, `lefty`).
std::optional<PadAxis> padAxisNamed(std::string_view name);
/// Every key's name, in the table's order.
std::vector<std::string_view> keyNames();
/// Every gamepad button's name, in the table's order.
std::vector<std::string_view> padButtonNames();

/// Where the aim stands, and whether its crosshair is shown.
struct AimPoint {
  double x = kRoomWidth / 2.0, y = kRoomHeight / 2.0;  ///< room pixels
  bool shown = false;  ///< from the first key or stick input until the next pointer input
};

/// How the aim moves. Speeds are room pixels per game frame (30 a second).
struct AimSpeeds {
  double keyStart = 3;     ///< a held key's first frame (a single tap moves this far)
  double keyGrowth = 1.5;  ///< added each further frame the key is held
  double keyMax = 32;      ///< a held key's top speed: the room's width in a second
  double stickMax = 32;    ///< the stick at full deflection
  double deadZone = 0.2;   ///< stick deflections up to this move nothing
  double fine = 0.25;      ///< Shift: every speed times this
};

/// The aim and the trigger on one game.
class Controls {
 public:
  /// Controls on `game` (not owned; it must outlive them).
  explicit Controls(Game& game, const AimSpeeds& speeds = {})
      : game_(game), speeds_(speeds), guard_(game) {}

  /// A key went down or up (repeats of a held key are the app's to drop). M,
  /// G, F1 and ? (mute, the guard, the controls overlay) are the app's:
  /// nothing here.
  void key(Key k, bool down);
  /// A gamepad button went down or up.
  void pad(PadButton b, bool down);
  /// The left stick's deflection on one axis, -1 to 1 (held until changed).
  void stick(PadAxis axis, double value);
  /// A mouse moved or a finger touched: the crosshair hides.
  void pointerSeen() { aim_.shown = false; }
  /// Lets go of every held key and button without releasing at the aim (the
  /// window went away and will not hear them come up).
  void letGo();

  /// Moves the aim by one game frame of what is held, before that frame runs
  /// (which delivers what was queued). True when it moved.
  bool advance();
  /// Puts the aim on a button where it stands (a tap there reaches it).
  void aimAt(const ButtonSpot& button);

  /// The double-tap guard every press goes through (the pointer's too).
  TapGuard& guard() { return guard_; }
  const TapGuard& guard() const { return guard_; }

  /// The aim as it stands.
  const AimPoint& aim() const { return aim_; }
  /// Stick deflection that moves the aim, 0 to 1 (0 inside the dead zone).
  double stickDeflection() const;

 private:
  // Directions, each held by a key pair (arrow, letter) or the d-pad.
  enum Dir { kLeft, kRight, kUp, kDown };
  enum Source { kArrow, kLetter, kPad };
  // Triggers: each is pressed and released on its own.
  enum Trigger { kSpace, kEnter, kZ, kPadA, kPadTrigger, kTriggers };

  void hold(Dir d, Source s, bool down);
  void trigger(Trigger t, bool down);
  void jump(int direction);
  void pauseKey();
  void backKey();
  void restartKey();
  void show() { aim_.shown = true; }

  Game& game_;
  AimSpeeds speeds_;
  TapGuard guard_;
  AimPoint aim_;
  std::array<std::array<bool, 3>, 4> held_{};  // [Dir][Source]
  std::array<bool, 4> tapped_{};               // went down since the last frame
  std::array<bool, kTriggers> triggers_{};
  int heldFrames_ = 0;  // frames a direction has been held in a row
  bool shift_ = false;
  double stickX_ = 0, stickY_ = 0;
};

}  // namespace skyshot

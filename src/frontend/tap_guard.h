// SPDX-License-Identifier: MIT
// The double-tap guard: a delayed button pressed twice before it acts is spent
// for good, and a self-removing one pressed twice stays for good (the game's
// rules, kept as they are). The guard sits in the input path, before the game:
// a press (pointer, key or gamepad) that would reach a delayed or
// self-removing button which is already pending (pressed once, its action or
// removal not yet done) is not delivered, nor its release. A press queued
// since the last frame counts as pending already: the game has not seen it.
//
// It is on in the desktop and browser games and off in skyshot-sim unless
// asked for (--guard), so that a script gets exactly the game's rules.
#pragma once

#include <cstdint>
#include <vector>

namespace skyshot {

class Game;
struct ButtonSpot;

class TapGuard {
 public:
  /// A guard on `game` (not owned; it must outlive the guard).
  explicit TapGuard(Game& game, bool on = false) : game_(game), on_(on) {}

  /// Turns the guard on or off (the player's setting).
  void setOn(bool on) { on_ = on; }
  bool on() const { return on_; }

  /// A press at room pixels: queued on the game unless the guard holds it
  /// back. True when it was queued.
  bool press(double x, double y);
  /// A release at room pixels: queued, unless it ends a press held back.
  void release(double x, double y);
  /// A tap (press and release) on a button where it stands, held back the same way.
  bool tap(const ButtonSpot& button);
  /// The pause keys' tap on the pause or resume button. False when there is
  /// none, or the tap was held back (also while the pause button itself is
  /// pending: the keys are its).
  bool pressPauseButton();
  /// Game frames ran: every press queued before them has been delivered.
  void framesRan() { queuedOn_.clear(); }
  /// Presses held back so far (for tests and the curious).
  int heldBack() const { return heldBack_; }

 private:
  bool holdsBack(double x, double y) const;
  void queued(double x, double y);

  Game& game_;
  bool on_;
  std::vector<uint64_t> queuedOn_;  // timed buttons a press queued since the last frame reaches
  int releasesToDrop_ = 0;          // releases of presses held back
  int heldBack_ = 0;
};

}  // namespace skyshot

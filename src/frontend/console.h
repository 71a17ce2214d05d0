// SPDX-License-Identifier: MIT
// The debug commands every app offers in the same words: run frames, press
// and release the pointer at room coordinates, set a game-wide variable,
// create an instance, switch rooms, and the state line. The sim reads them
// from its script, the browser build exports them to its tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/event_log.h"
#include "engine/globals.h"
#include "frontend/controls.h"

namespace skyshot {

class Game;

/// The debug commands on one game.
class Console {
 public:
  /// A console on `game` (not owned; it must outlive the console).
  explicit Console(Game& game) : game_(game) {}

  /// True when the name is a game-wide variable, an object, a room.
  bool knowsVariable(std::string_view name) const;
  bool knowsObject(std::string_view name) const;
  bool knowsRoom(std::string_view name) const;

  /// `step N`: runs N whole frames now, whatever the wall clock says; the aim
  /// of `controls`, if given, moves in each of them before the frame runs.
  void step(long long frames, Controls* controls = nullptr);
  /// `press X Y` / `release X Y`: pointer input at room coordinates, delivered
  /// in the next frame's pointer-input step in the order given.
  void press(double x, double y);
  void release(double x, double y);
  /// `set NAME VALUE`: false (nothing changed) for an unknown variable.
  bool set(std::string_view name, Number value);
  /// `create OBJECT X Y`: an instance now; false for an unknown object.
  bool create(std::string_view object, double x, double y);
  /// `room NAME`: switches now; false for an unknown room.
  bool room(std::string_view name);
  /// `state`: the game as one line of JSON, with the aim and these events (and
  /// the count of older ones a bounded log dropped).
  std::string state(const AimPoint& aim, const EventLog& events,
                    uint64_t eventsDropped = 0) const;

 private:
  Game& game_;
};

}  // namespace skyshot

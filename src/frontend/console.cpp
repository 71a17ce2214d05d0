// SPDX-License-Identifier: MIT
#include "frontend/console.h"

#include "frontend/state_json.h"
#include "game/game.h"

namespace skyshot {

bool Console::knowsVariable(std::string_view name) const { return game_.hasGlobal(name); }
bool Console::knowsObject(std::string_view name) const { return game_.hasObject(name); }
bool Console::knowsRoom(std::string_view name) const { return game_.hasRoom(name); }

// The aim moves first in each round because advance() must come before the frame that delivers the
// queued input. A count of zero or less runs nothing.
void Console::step(long long frames, Controls* controls) {
  for (long long i = 0; i < frames; ++i) {
    if (controls) controls->advance();
    game_.frame();
  }
}

// Goes straight to the game, not through the tap guard that Controls uses, and leaves the aim
// where it is.
void Console::press(double x, double y) { game_.press(x, y); }
void Console::release(double x, double y) { game_.release(x, y); }

bool Console::set(std::string_view name, Number value) { return game_.setGlobal(name, value); }

bool Console::create(std::string_view object, double x, double y) {
  return game_.create(object, x, y);
}

bool Console::room(std::string_view name) { return game_.start(name); }

// Runs no frame, so a press still queued has not acted in what this reports.
std::string Console::state(const AimPoint& aim, const EventLog& events,
                           uint64_t eventsDropped) const {
  return stateJson(game_.world(), aim, events, eventsDropped);
}

}  // namespace skyshot

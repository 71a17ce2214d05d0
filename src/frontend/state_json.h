// SPDX-License-Identifier: MIT
// The one-line JSON picture of the game that the sim's `state` prints (and the
// web build's test hook returns): frame, room, aim, globals, instances, draws,
// events.
#pragma once

#include <cstdint>
#include <string>

#include "engine/event_log.h"
#include "frontend/controls.h"

namespace skyshot {

class Stage;

/// The state line for the world as it stands, with the keyboard's aim and these
/// events; a log that had to drop its oldest events says how many
/// (events_dropped, when > 0).
std::string stateJson(const Stage& world, const AimPoint& aim, const EventLog& events,
                      uint64_t eventsDropped = 0);

}  // namespace skyshot

// The one-line JSON picture of the game that the sim's `state` prints (and the
// web build's test hook returns): frame, room, globals, instances, draws, events.
#pragma once

#include <string>

#include "engine/event_log.h"

namespace skyshot {

class World;

/// The state line for the world as it stands, with these events.
std::string stateJson(const World& world, const EventLog& events);

}  // namespace skyshot

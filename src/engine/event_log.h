// SPDX-License-Identifier: MIT
// What the services were asked to do, in order, with the frame it happened in.
// The headless backend fills it (the sim prints it); the web test hook too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skyshot {

struct Event {
  enum class Kind : uint8_t { Room, Sound, AdShow, AdHide, Url, Haptic, StoreRead, StoreWrite };
  Kind kind = Kind::Sound;
  uint64_t frame = 0;
  int id = 0;          ///< sound id, haptic id or ad slot
  double x = 0, y = 0; ///< ad_show position
  std::string text;    ///< room name, url or store key
  long long value = 0; ///< store value
};

using EventLog = std::vector<Event>;

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "engine/rooms.h"

#include "engine/registry.h"

#include <cstdio>
#include <cstdlib>

namespace skyshot {

// Keeps the rooms in a vector in the order given, so a room's index is its place in the room
// order, and finds them by a linear search over the names. place() records objects by name only,
// and resolvePlacements() later turns those names into kind pointers in one pass. Lookups that
// need the room to exist print the name and abort, while find() and indexOf() leave a miss to the
// caller.
Rooms::Rooms(const std::vector<std::string>& order) {
  for (const std::string& name : order) {
    RoomDef room;
    room.name = name;
    room.background = "bg_" + name;
    rooms_.push_back(std::move(room));
  }
}

int Rooms::indexOf(std::string_view name) const {
  for (size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i].name == name) return static_cast<int>(i);
  return -1;
}

const RoomDef* Rooms::find(std::string_view name) const {
  int i = indexOf(name);
  return i < 0 ? nullptr : &rooms_[static_cast<size_t>(i)];
}

RoomDef& Rooms::at(std::string_view name) {
  int i = indexOf(name);
  if (i < 0) {
    std::fprintf(stderr, "skyshot: no room '%.*s'\n", static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return rooms_[static_cast<size_t>(i)];
}

RoomId Rooms::id(std::string_view name) const {
  const int i = indexOf(name);
  if (i < 0) {
    std::fprintf(stderr, "skyshot: the game goes to room '%.*s', but there is no such room\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return RoomId{i};
}

void Rooms::resolvePlacements(const Registry& registry) {
  for (RoomDef& room : rooms_) {
    // Taken by reference, since the kind found is written into the stored placement.
    for (Placement& p : room.placed) {
      p.kind = registry.find(p.object);
      if (!p.kind) {
        std::fprintf(stderr, "skyshot: room '%s' places object '%s', but no kind has that name\n",
                     room.name.c_str(), p.object.c_str());
        std::abort();
      }
    }
  }
}

void Rooms::place(std::string_view room, std::string object, double x, double y) {
  // The kind stays null here, so every place() must come before resolvePlacements(): a room start
  // dereferences it.
  at(room).placed.push_back({std::move(object), x, y});
}

}  // namespace skyshot

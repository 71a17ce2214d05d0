// SPDX-License-Identifier: MIT
// What the world keeps, for the world's own files (world.cpp, stage.cpp):
// the instances and their lists, the countdowns, the picture and the draw
// state, the room and the switch asked for.
#pragma once

#include <functional>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/countdowns.h"
#include "engine/draw_list.h"
#include "engine/draw_walk.h"
#include "engine/instance_store.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/role_lists.h"
#include "engine/rooms.h"
#include "engine/world.h"

namespace skyshot {

struct World::Parts {
  Parts(uint64_t seed, Registry kinds, Rooms order)
      : registry(std::move(kinds)),
        rooms(std::move(order)),
        random(seed),
        store(registry.size()),
        drawing(registry) {}

  Registry registry;
  Rooms rooms;
  Random random;
  InstanceStore store;
  RoleLists roles;
  Countdowns countdowns;
  DrawWalk drawing;

  int room = -1;              // the running room's index, -1 before the first
  int switchTo = -1;          // the room a handler asked for, -1: none
  bool switchAsked = false;   // switchTo holds a room
  size_t removed = 0;         // instances removed since the last sweep

  // The pointer step and the drawing hold each instance's active state as it
  // was when they began (Instance::activeWhenHeld); their number is heldStep.
  bool holding = false;
  uint64_t heldStep = 0;

  std::string_view font;
  Rgb color = kWhite;
  double alpha = 1;
  DrawList picture;
  uint64_t pictureGeneration = 0;

  std::unordered_map<std::type_index, void*> services;
};

}  // namespace skyshot

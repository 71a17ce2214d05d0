#include "level/level_rooms.h"

#include "level/catalogue.h"
#include "level/clock_gun.h"
#include "shell/registry.h"
#include "shell/rooms.h"
#include "shell/world.h"

namespace skyshot {

namespace {

// The level start step: the clock and the gun have cleared TIMER and SHOOTER
// in their creation handlers; the room then adds the level's values.
void levelStart(World& w, const LevelRecord& level) {
  w.g().TIMER += level.time;
  w.g().SHOOTER += level.ammunition;
}

}  // namespace

void addLevelPlay(Registry& registry, Rooms& rooms) {
  for (const LevelRecord& level : levels()) {
    registry.add(std::string(level.clock), [&level] { return std::make_unique<LevelClock>(level); },
                 {.drawsItself = true});
    registry.add(std::string(level.gun), [&level] { return std::make_unique<Gun>(level); },
                 {.hearsAnyPress = true});
    RoomDef& room = rooms.at(level.room);
    room.placed.push_back({std::string(level.clock), 0, 0});
    room.placed.push_back({std::string(level.gun), 0, 0});
    room.creationStep.push_back([&level](World& w) { levelStart(w, level); });
  }
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "game/level/level_rooms.h"
#include "game/variables.h"

#include <memory>

#include "game/level/catalogue.h"
#include "game/level/clock_gun.h"
#include "game/level/judgement.h"
#include "game/level/level_start.h"
#include "game/overlays/overlays.h"
#include "engine/registry.h"
#include "engine/rooms.h"
#include "engine/world.h"

namespace skyshot {

namespace {

// The level start step: every instance has run its creation handler (the
// clock and the gun have cleared TIMER, BONUS and SHOOTER); the room freezes,
// only the rectangle ad and the loading countdown run, and the level's time
// and ammunition go on the clock and into the gun.
void levelStart(World& w, const LevelRecord& level, const Kind& rectangleAd,
                const Kind& loading) {
  w.freezeAll(nullptr);
  w.thaw(rectangleAd);
  w.thaw(loading);
  w.g()[var::TIMER] += level.time;
  w.g()[var::SHOOTER] += level.ammunition;
}

}  // namespace

void addLevelPlay(Registry& registry, Rooms& rooms) {
  addLevelStart(registry);
  const Kind& rectangleAd = registry.kind("o_MRect");
  const Kind& loading = registry.kind("o_mini_taimer");
  std::shared_ptr<const Outcomes> outcomes = std::make_shared<Outcomes>(resolveOutcomes(registry));
  for (const LevelRecord& level : levels()) {
    registry.add(std::string(level.clock),
                 [&level, outcomes] { return std::make_unique<LevelClock>(level, *outcomes); },
                 {.stepsLast = true});
    registry.add(std::string(level.gun),
                 [&level, outcomes] { return std::make_unique<Gun>(level, *outcomes); },
                 {.stepsLast = true});
    // The clock and the gun step after everything else, so that a bird hit by
    // the last shot, or in the frame the clock runs out, still scores before
    // the judgement. The start button is created before the rectangle ad:
    // its creation hides ad slot 1, which the ad then shows for the loading.
    const std::string_view room = level.room;
    rooms.place(room, std::string(level.clock), 0, 0);
    rooms.place(room, std::string(level.gun), 0, 0);
    rooms.place(room, "o_btn_start", kStartButtonX, kStartButtonY);
    rooms.place(room, "o_MRect", 0, 0);
    rooms.place(room, "o_mini_taimer", 0, 0);
    placeLevelOverlays(rooms, room);
    rooms.at(room).creationStep.push_back(
        [&level, &rectangleAd, &loading](World& w) { levelStart(w, level, rectangleAd, loading); });
  }
}

}  // namespace skyshot

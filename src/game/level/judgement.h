// SPDX-License-Identifier: MIT
// The end of a level: the level clock or the gun, whichever finds its budget
// spent first, stops the level, decides its outcome from the final score,
// brings up the lose or the win panel and records stars and unlocks.
#pragma once

#include <array>
#include <vector>

#include "game/level/catalogue.h"

namespace skyshot {

class Instance;
class Registry;
class World;
struct Kind;

/// The panel pieces each outcome group thaws and the score label it creates,
/// resolved once when the game is assembled (group 0 loses, 1 .. 3 are the stars).
struct Outcomes {
  struct Group {
    std::vector<const Kind*> thawed;
    const Kind* label = nullptr;
  };
  std::array<Group, 4> groups;
};
/// Looks up the panel objects the judgement uses.
Outcomes resolveOutcomes(Registry& registry);

/// The clock ran out: TIMER = 0, the clock removes itself, the outcome steps.
void judgeByClock(World& w, Instance& clock, const LevelRecord& level, const Outcomes& outcomes);
/// The ammunition is spent: SHOOTER = 0, the gun removes itself, the outcome steps.
void judgeByGun(World& w, Instance& gun, const LevelRecord& level, const Outcomes& outcomes);
/// Records the final score as the level's best when it is at least the stored best.
void bestScoreStep(World& w, const LevelRecord& level);

/// Where the judgement creates the panel score labels (they draw at fixed places).
inline constexpr double kScoreLabelX = 270, kScoreLabelY = 700;

}  // namespace skyshot

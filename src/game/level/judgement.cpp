// SPDX-License-Identifier: MIT
#include "game/level/judgement.h"
#include "game/variables.h"

#include <array>
#include <string_view>
#include <vector>

#include "game/progress/progress_access.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace skyshot {

namespace {

// The four outcome groups, tried in this order on the final score; every
// group whose condition holds runs in full. A score exactly at the win
// threshold runs the lose group and then the one-star group, whose freeze
// leaves the lose panel frozen.
struct OutcomeGroup {
  int threshold;  // 0 = the lose group (score <= T1), else star k (score >= Tk)
  std::vector<VarId> flags;  // panel flags raised, in order
  std::vector<std::string_view> thawed;  // panel pieces thawed, in order
  std::string_view label;                // the score label it creates
};

const std::array<OutcomeGroup, 4> kGroups = {{
    {0,
     {var::loseOne, var::restartOne1, var::lvlsOne1, var::menuOne1},
     {"o_lose_bg", "o_real_restart", "o_lose_lvls", "o_lose_menu", "o_score_lose"},
     "o_score_lose"},
    {1,
     {var::winOne, var::restartOne, var::nexnOne, var::lvlsOne,
      var::starOne2},
     {"o_win_bg", "o_lose_restart", "o_next_lvl", "o_win_lvls", "o_score_win", "o_star3"},
     "o_score_win"},
    {2,
     {var::winOne, var::restartOne, var::nexnOne, var::lvlsOne,
      var::starOne, var::starOne2},
     {"o_win_bg", "o_lose_restart", "o_next_lvl", "o_win_lvls", "o_star", "o_score_win", "o_star3"},
     "o_score_win"},
    {3,
     {var::winOne, var::restartOne, var::nexnOne, var::lvlsOne,
      var::starOne, var::starOne1, var::starOne2},
     {"o_win_bg", "o_lose_restart", "o_next_lvl", "o_win_lvls", "o_star", "o_star2", "o_score_win",
      "o_star3"},
     "o_score_win"},
}};

int thresholdOf(const LevelRecord& level, int k) {
  return k == 1 ? level.t1 : k == 2 ? level.t2 : level.t3;
}

bool applies(const OutcomeGroup& group, const LevelRecord& level, Number score) {
  if (group.threshold == 0) return score <= level.t1;
  return score >= thresholdOf(level, group.threshold);
}

// The watcher has removed itself; the freeze spares it all the same.
void outcomeSteps(World& w, const Instance& watcher, const LevelRecord& level,
                  const Outcomes& outcomes) {
  const Number score = w.g()[var::BONUS];
  for (size_t i = 0; i < kGroups.size(); ++i) {
    const OutcomeGroup& group = kGroups[i];
    const Outcomes::Group& kinds = outcomes.groups[i];
    if (!applies(group, level, score)) continue;
    for (VarId flag : group.flags) w.g()[flag] = 1;
    w.freezeAll(&watcher);
    for (const Kind* piece : kinds.thawed) w.thaw(*piece);
    w.create(*kinds.label, kScoreLabelX, kScoreLabelY);
    if (group.threshold == 0) continue;
    const std::string star = level.starKey(group.threshold);
    const std::string unlock = level.unlockKey();
    if (unlock.empty())
      progress(w).write(star, 1);
    else
      progress(w).write(star, 1, unlock, 1);
  }
}

}  // namespace

Outcomes resolveOutcomes(Registry& registry) {
  Outcomes out;
  for (size_t i = 0; i < kGroups.size(); ++i) {
    for (std::string_view object : kGroups[i].thawed)
      out.groups[i].thawed.push_back(&registry.kind(object));
    out.groups[i].label = &registry.kind(kGroups[i].label);
  }
  return out;
}

void judgeByClock(World& w, Instance& clock, const LevelRecord& level, const Outcomes& outcomes) {
  w.g()[var::TIMER] = 0;
  w.remove(clock);
  outcomeSteps(w, clock, level, outcomes);
}

void judgeByGun(World& w, Instance& gun, const LevelRecord& level, const Outcomes& outcomes) {
  w.g()[var::SHOOTER] = 0;
  w.remove(gun);
  outcomeSteps(w, gun, level, outcomes);
}

void bestScoreStep(World& w, const LevelRecord& level) {
  const std::string key = level.bestScoreKey();
  const long long stored = progress(w).read(key);
  if (w.g()[var::BONUS] >= stored) progress(w).write(key, w.g()[var::BONUS]);
}

}  // namespace skyshot

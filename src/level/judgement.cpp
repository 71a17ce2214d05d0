#include "level/judgement.h"

#include "shell/world.h"

namespace skyshot {

// For now a spent budget only stops the watcher: it removes itself and the
// level stops counting. The outcome (panels, stars, unlocks, best score) is
// not decided yet.

void judgeByClock(World& w, Instance& clock, const LevelRecord& /*level*/) {
  w.g().TIMER = 0;
  w.remove(clock);
}

void judgeByGun(World& w, Instance& gun, const LevelRecord& /*level*/) {
  w.g().SHOOTER = 0;
  w.remove(gun);
}

void bestScoreStep(World& /*w*/, const LevelRecord& /*level*/) {}

}  // namespace skyshot

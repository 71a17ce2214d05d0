// SPDX-License-Identifier: MIT
#include "game/level/clock_gun.h"
#include "game/variables.h"

#include "game/level/judgement.h"
#include "game/buttons.h"
#include "engine/world.h"

namespace skyshot {

void LevelClock::create(World& w) {
  // Must be zero here, because levelStart later adds the level's time with +=; level 1 then starts
  // at 0 + 30.
  w.g()[var::TIMER] = 0;
  arm(0, kTickFrames);
  w.g()[var::BONUS] = 0;
}

void LevelClock::countdown(World& w, int n) {
  if (n != 0) return;
  w.g()[var::TIMER] -= 1;
  // Rearmed at every tick, so level 1's 30 ticks last 30 x 30 = 900 active frames.
  arm(0, kTickFrames);
}

void LevelClock::step(World& w) {
  Globals& g = w.g();
  const bool judged = g[var::TIMER] <= 0;
  if (judged) judgeByClock(w, *this, level_, outcomes_);
  // The floor follows the judgement but precedes the best-score write: a final -50 is judged as
  // -50, then recorded as 0.
  if (g[var::BONUS] <= 0) g[var::BONUS] = 0;
  if (judged) bestScoreStep(w, level_);
}

void LevelClock::draw(World& w) {
  const Globals& g = w.g();
  w.setFont("Timer");
  w.setColor({255, 0, 0});
  w.drawNumber(445, 25, g[var::TIMER], timerText_);
  w.setFont("BadaBoom");
  w.setColor({255, 255, 255});
  w.drawNumber(15, 15, g[var::BONUS], bonusText_);
  w.setFont("AMMO");
  w.setColor({255, 255, 255});
  w.drawNumber(145, 445, g[var::SHOOTER], shooterText_);
}

void Gun::create(World& w) { w.g()[var::SHOOTER] = 0; }

void Gun::anyPress(World& w) {
  // Spending the last shot judges nothing yet; step does that after the other objects, so its hit
  // still scores.
  w.g()[var::SHOOTER] -= 1;
  w.playSound(kShotSound);
}

void Gun::step(World& w) {
  if (w.g()[var::SHOOTER] <= 0) {
    judgeByGun(w, *this, level_, outcomes_);
    bestScoreStep(w, level_);
  }
}

}  // namespace skyshot

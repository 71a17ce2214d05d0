// SPDX-License-Identifier: MIT
// The level clock (clock, score floor and HUD) and the gun (one shot per
// press anywhere), one class each, fed from the level catalogue.
#pragma once

#include "game/level/catalogue.h"
#include "game/level/judgement.h"
#include "engine/instance.h"
#include "engine/number_text.h"

namespace skyshot {

class World;

/// Counts TIMER down one tick every 30 active frames, keeps BONUS at 0 or
/// more, draws the HUD, and judges the level when the clock runs out.
class LevelClock final : public Instance {
 public:
  LevelClock(const LevelRecord& level, const Outcomes& outcomes)
      : level_(level), outcomes_(outcomes) {}
  void create(World& w) override;
  void countdown(World& w, int n) override;
  void step(World& w) override;
  void draw(World& w) override;

 private:
  const LevelRecord& level_;
  const Outcomes& outcomes_;
  NumberText timerText_, bonusText_, shooterText_;  // what the HUD shows
};

/// Takes one shot for every press anywhere, with the shot sound, and judges
/// the level when the ammunition is spent.
class Gun final : public Instance {
 public:
  Gun(const LevelRecord& level, const Outcomes& outcomes) : level_(level), outcomes_(outcomes) {}
  void create(World& w) override;
  void anyPress(World& w) override;
  void step(World& w) override;

 private:
  const LevelRecord& level_;
  const Outcomes& outcomes_;
};

inline constexpr int kTickFrames = 30;  ///< a clock tick

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The level clock and the gun: ticks, shots, the score floor and the HUD.
#include "game/level/catalogue.h"
#include "game/level/clock_gun.h"
#include "game/level/judgement.h"
#include "game/overlays/panels.h"
#include "game/buttons.h"

#include "game_fixture.h"
#include "world_fixture.h"

namespace skyshot::test {
namespace {

class ClockGunTest : public WorldFixture {
 protected:
  void SetUp() override {
    const LevelRecord& one = level(1);
    // The panels the judgement brings up are registered (but not placed).
    addPanels(registry_, rooms());
    // The outcomes look up the panels' kinds by name, and a name still unregistered when the
    // registry is finalized stops the program.
    outcomes_ = resolveOutcomes(registry_);
    // The factory reads outcomes_ through the fixture when an instance is created, so the field
    // has to be filled before build() starts the room.
    registry_.add("clock", [&one, this] { return std::make_unique<LevelClock>(one, outcomes_); });
    registry_.add("gun", [&one, this] { return std::make_unique<Gun>(one, outcomes_); });
    kind("a");
    rooms().place("lvl1", "clock", 0, 0);
    rooms().place("lvl1", "gun", 0, 0);
    rooms().place("lvl1", "a", 300, 300);
    rooms().at("lvl1").creationStep.push_back([](World& w) {
      // Adds to the variables instead of setting them, so the 30 seconds and 20 shots the tests
      // count from rely on both being 0 when the room starts.
      w.g()[var::TIMER] += 30;
      w.g()[var::SHOOTER] += 20;
    });
    build("lvl1");
  }

  Outcomes outcomes_;
};

TEST_F(ClockGunTest, EveryPressAnywhereCostsAShotWithTheShotSound) {
  tap(700, 50);    // empty sky
  tap(300, 300);   // on another object
  // Two taps make two shots, 20 down to 18; a third one here would give 17 and a third sound.
  w().queueRelease(700, 50);  // a release alone is no shot
  steps();
  EXPECT_EQ(w().g()[var::SHOOTER], 18);
  EXPECT_EQ(sounds(kShotSound), 2);
}

TEST_F(ClockGunTest, FrozenGunTakesNoShotAndFrozenClockNeitherTicksNorDraws) {
  w().freezeAll(nullptr);
  tap(700, 50);
  steps(100);
  EXPECT_EQ(w().g()[var::SHOOTER], 20);
  EXPECT_EQ(w().g()[var::TIMER], 30);
  // The list is empty altogether, so the test object's sprite is not drawn either while everything
  // is frozen.
  EXPECT_TRUE(w().picture().commands().empty());
}

TEST_F(ClockGunTest, FirstTickComesThirtyActiveFramesAfterTheThaw) {
  w().freezeAll(nullptr);  // as the level start does, right after creation
  // The 180 frozen frames do not count towards the tick. After the thaw, 29 frames leave the timer
  // at 30, the 30th takes it to 29 and the 60th to 28.
  steps(180);
  w().thawAll();
  steps(29);
  EXPECT_EQ(w().g()[var::TIMER], 30);
  steps(1);
  EXPECT_EQ(w().g()[var::TIMER], 29);
  steps(30);
  EXPECT_EQ(w().g()[var::TIMER], 28);
}

TEST_F(ClockGunTest, HudDrawsTheThreeNumbersInTheirFontsColoursAndPlaces) {
  w().g()[var::BONUS] = 120;
  steps();
  const auto& cmds = w().picture().commands();
  // An assertion that ends the test, since the loop below reads the first three commands by index.
  // It also fixes the order: timer, score and ammunition come before the sprite.
  ASSERT_EQ(cmds.size(), 3u + 1u);  // the HUD, then the test object's sprite
  struct Expect {
    const char* font;
    Rgb color;
    double x, y;
    const char* text;
  };
  const Expect hud[] = {{"Timer", {255, 0, 0}, 445, 25, "30"},
                        {"BadaBoom", {255, 255, 255}, 15, 15, "120"},
                        {"AMMO", {255, 255, 255}, 145, 445, "20"}};
  for (int i = 0; i < 3; ++i) {
    const DrawCmd& c = cmds[static_cast<size_t>(i)];
    EXPECT_EQ(c.kind, DrawCmd::Kind::Text);
    EXPECT_EQ(c.font(w().picture()), hud[i].font);
    EXPECT_EQ(c.color, hud[i].color);
    EXPECT_DOUBLE_EQ(c.x, hud[i].x);
    EXPECT_DOUBLE_EQ(c.y, hud[i].y);
    EXPECT_EQ(c.text(w().picture()), hud[i].text);
  }
}

TEST_F(ClockGunTest, ScoreIsHeldAtZeroOrMoreByTheClock) {
  // Gives -50, which the clock raises to 0 within the next frame.
  w().g()[var::BONUS] = 100 - 150;  // a plane shot at a score of 100
  steps();
  EXPECT_EQ(w().g()[var::BONUS], 0);
}

using LevelRoomTest = GameFixture;

TEST_F(LevelRoomTest, EveryLevelRoomStartsWithItsTimeAndAmmunitionWhateverCameBefore) {
  for (const LevelRecord& level : levels()) {
    // Leftovers as from an earlier level. They are set again for each room, so a value carried
    // over into the new level would show up.
    g()[var::TIMER] = 3;
    g()[var::SHOOTER] = 1;
    g()[var::BONUS] = 999;
    start(level.room);
    EXPECT_EQ(g()[var::TIMER], level.time) << level.room;
    EXPECT_EQ(g()[var::SHOOTER], level.ammunition) << level.room;
    EXPECT_EQ(g()[var::BONUS], 0) << level.room;
    EXPECT_EQ(count(level.clock), 1) << level.room;
    EXPECT_EQ(count(level.gun), 1) << level.room;
  }
}

TEST(LevelCatalogue, KeysFollowTheLevelNumber) {
  for (const LevelRecord& l : levels()) {
    // For level 6 the star keys run from star16 (3 * 6 - 2) to star18, and the location is (6 - 1)
    // / 4 + 1 = 2 in whole numbers, so four levels in a row share a location.
    const int n = l.number;
    EXPECT_EQ(l.starKey(1), "star" + std::to_string(3 * n - 2));
    EXPECT_EQ(l.starKey(3), "star" + std::to_string(3 * n));
    EXPECT_EQ(l.bestScoreKey(), "lvl" + std::to_string(n) + "_score");
    EXPECT_EQ(l.room, "lvl" + std::to_string(n));
    // The three limits rise strictly; two equal ones would fail here.
    EXPECT_LT(l.t1, l.t2);
    EXPECT_LT(l.t2, l.t3);
    EXPECT_EQ(l.location(), (n - 1) / 4 + 1);
  }
  // The unlock key belongs to the level after this one, so the last level, 16, has none. At the
  // other end, level 1 has no lock key of its own.
  EXPECT_EQ(level(15).unlockKey(), "lvl16_lock");
  EXPECT_EQ(level(16).unlockKey(), "");
  EXPECT_EQ(level(1).lockKey(), "");
  EXPECT_EQ(level(6).clock, "o_timer_socre_ammo6");
  EXPECT_EQ(level(9).clock, "o_timer_socre_ammo9");
  EXPECT_EQ(level(1).gun, "o_shooter");
  // Level 12 is the last of the third location, which holds levels 9 to 12; the select room's name
  // is spelt this way.
  EXPECT_EQ(level(12).select, "sity");
}

}  // namespace
}  // namespace skyshot::test

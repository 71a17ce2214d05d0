// SPDX-License-Identifier: MIT
// The fixed tables of the game, checked against copies written out here by
// hand: the sixteen levels and what each level room holds of flyers,
// spawners, crates, banners and slow-time tokens. A changed number in a table
// fails here even when no scenario happens to reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/assemble.h"
#include "game/flyers/placement.h"
#include "game/level/catalogue.h"
#include "game/progress/keys.h"
#include "engine/globals.h"
#include "game/flyers/flyer_table.h"
#include "game/variables.h"
#include "engine/registry.h"
#include "engine/rooms.h"

namespace skyshot::test {
namespace {

// Rows are filled by position, so the field order here fixes the column order of kExpectedLevels.
// The last five fields are plain ints side by side: two swapped numbers still compile and show up
// only as a failed comparison.
struct ExpectedLevel {
  int number;
  const char* room;
  const char* select;
  const char* timeOfDay;
  const char* button;
  const char* clock;
  const char* gun;
  int time, ammunition, t1, t2, t3;
};

// Names are compared letter for letter with the catalogue, so spellings such as "sity" or
// "o_timer_socre_ammo6" must stay the same in both places. In each row t1 < t2 < t3, as in 250,
// 350, 450 for level 1. The array's size is fixed: an extra row does not compile, but a missing
// one would leave a zeroed row at the end.
constexpr std::array<ExpectedLevel, 16> kExpectedLevels = {{
    {1, "lvl1", "mountains", "day", "o_play_m_day", "o_timer_score_ammo", "o_shooter", 30, 20, 250, 350, 450},
    {2, "lvl2", "mountains", "night", "o_play_m_night", "o_timer_score_ammo2", "o_shooter2", 45, 25, 500, 650, 750},
    {3, "lvl3", "mountains", "sunset", "o_play_m_sunset", "o_timer_score_ammo3", "o_shooter3", 30, 45, 600, 750, 800},
    {4, "lvl4", "mountains", "dawn", "o_play_m_dawn", "o_timer_score_ammo4", "o_shooter4", 35, 35, 650, 800, 850},
    {5, "lvl5", "tropics", "day", "o_play_t_day", "o_timer_score_ammo5", "o_shooter5", 35, 25, 700, 750, 900},
    {6, "lvl6", "tropics", "night", "o_play_t_night", "o_timer_socre_ammo6", "o_shooter6", 46, 31, 1200, 1300, 1400},
    {7, "lvl7", "tropics", "sunset", "o_play_t_sunset", "o_timer_score_ammo7", "o_shooter7", 25, 35, 700, 750, 800},
    {8, "lvl8", "tropics", "dawn", "o_play_t_dawn", "o_timer_score_ammo8", "o_shooter8", 45, 20, 900, 1100, 1200},
    {9, "lvl9", "sity", "day", "o_play_s_day", "o_timer_socre_ammo9", "o_shooter9", 30, 30, 1100, 1200, 1300},
    {10, "lvl10", "sity", "night", "o_play_s_night", "o_timer_score_ammo10", "o_shooter10", 40, 25, 1150, 1300, 1350},
    {11, "lvl11", "sity", "sunset", "o_play_s_sunset", "o_timer_score_ammo11", "o_shooter11", 35, 30, 1300, 1400, 1500},
    {12, "lvl12", "sity", "dawn", "o_play_s_dawn", "o_timer_score_ammo12", "o_shooter12", 46, 20, 1450, 1550, 1600},
    // Level 13's time and ammunition are this game's own choice.
    {13, "lvl13", "desert", "day", "o_play_d_day", "o_timer_score_ammo13", "o_shooter13", 42, 30, 1400, 1500, 1700},
    {14, "lvl14", "desert", "night", "o_play_d_night", "o_timer_score_ammo14", "o_shooter14", 40, 40, 1500, 1600, 1700},
    {15, "lvl15", "desert", "sunset", "o_play_d_sunset", "o_timer_score_ammo15", "o_shooter15", 36, 28, 1300, 1500, 1650},
    {16, "lvl16", "desert", "dawn", "o_play_d_dawn", "o_timer_score_ammo16", "o_shooter16", 38, 32, 1700, 1900, 2100},
}};

TEST(Tables, EveryLevelHasItsRoomObjectsTimeAmmunitionAndThresholds) {
  // The loop walks only the rows written here, so a level added to the catalogue alone would go
  // unnoticed without this count.
  ASSERT_EQ(levels().size(), kExpectedLevels.size());
  for (const ExpectedLevel& e : kExpectedLevels) {
    SCOPED_TRACE(e.room);
    // Kept as a reference, not a copy, because the last check of the loop compares its address.
    const LevelRecord& l = level(e.number);
    EXPECT_EQ(l.number, e.number);
    EXPECT_EQ(l.room, e.room);
    EXPECT_EQ(l.select, e.select);
    EXPECT_EQ(l.timeOfDay, e.timeOfDay);
    EXPECT_EQ(l.button, e.button);
    EXPECT_EQ(l.clock, e.clock);
    EXPECT_EQ(l.gun, e.gun);
    EXPECT_EQ(l.time, e.time);
    EXPECT_EQ(l.ammunition, e.ammunition);
    EXPECT_EQ(l.t1, e.t1);
    EXPECT_EQ(l.t2, e.t2);
    EXPECT_EQ(l.t3, e.t3);
    // Compares addresses: looking a level up by its room must give the very record that level()
    // returns, not merely an equal one.
    EXPECT_EQ(levelOfRoom(e.room), &l);
  }
}

TEST(Tables, EveryLevelHasItsProgressKeys) {
  struct Keys {
    const char *star1, *star2, *star3, *unlock, *lock, *best;
  };
  // Row n holds stars 3n - 2 to 3n, and its unlock key is the lock key of row n + 1. Level 5, for
  // instance, has star13 to star15 and unlocks lvl6_lock, which is level 6's own lock. Written out
  // in full so that a slip in the arithmetic behind the key functions cannot repeat itself here.
  constexpr std::array<Keys, 16> kKeys = {{
      {"star1", "star2", "star3", "lvl2_lock", "", "lvl1_score"},
      {"star4", "star5", "star6", "lvl3_lock", "lvl2_lock", "lvl2_score"},
      {"star7", "star8", "star9", "lvl4_lock", "lvl3_lock", "lvl3_score"},
      {"star10", "star11", "star12", "lvl5_lock", "lvl4_lock", "lvl4_score"},
      {"star13", "star14", "star15", "lvl6_lock", "lvl5_lock", "lvl5_score"},
      {"star16", "star17", "star18", "lvl7_lock", "lvl6_lock", "lvl6_score"},
      {"star19", "star20", "star21", "lvl8_lock", "lvl7_lock", "lvl7_score"},
      {"star22", "star23", "star24", "lvl9_lock", "lvl8_lock", "lvl8_score"},
      {"star25", "star26", "star27", "lvl10_lock", "lvl9_lock", "lvl9_score"},
      {"star28", "star29", "star30", "lvl11_lock", "lvl10_lock", "lvl10_score"},
      {"star31", "star32", "star33", "lvl12_lock", "lvl11_lock", "lvl11_score"},
      {"star34", "star35", "star36", "lvl13_lock", "lvl12_lock", "lvl12_score"},
      {"star37", "star38", "star39", "lvl14_lock", "lvl13_lock", "lvl13_score"},
      {"star40", "star41", "star42", "lvl15_lock", "lvl14_lock", "lvl14_score"},
      {"star43", "star44", "star45", "lvl16_lock", "lvl15_lock", "lvl15_score"},
      {"star46", "star47", "star48", "", "lvl16_lock", "lvl16_score"},
  }};
  for (int n = 1; n <= 16; ++n) {
    SCOPED_TRACE(n);
    // Levels count from 1 and the array from 0: level 16 reads index 15.
    const Keys& k = kKeys[static_cast<size_t>(n - 1)];
    const LevelRecord& l = level(n);
    EXPECT_EQ(l.starKey(1), k.star1);
    EXPECT_EQ(l.starKey(2), k.star2);
    EXPECT_EQ(l.starKey(3), k.star3);
    EXPECT_EQ(l.unlockKey(), k.unlock);
    EXPECT_EQ(l.lockKey(), k.lock);
    EXPECT_EQ(l.bestScoreKey(), k.best);
  }
}

TEST(Tables, TheLevelSelectsVariablesCarryTheNamesOfTheKeysTheyMirror) {
  Globals g = gameGlobals();
  // Both sides are addresses, so the name and the numbered id must lead to the same variable;
  // equal values in two different ones would not pass. Locks start at 2 because level 1 has none.
  for (int n = 2; n <= 16; ++n) EXPECT_EQ(g.find(lockKey(n)), &g[var::lvl_lock(n)]) << n;
  // Three stars for each of sixteen levels make 48.
  for (int k = 1; k <= 48; ++k) EXPECT_EQ(g.find(starKey(k)), &g[var::star(k)]) << k;
  for (int n = 1; n <= 16; ++n)
    EXPECT_EQ(g.find("lvl" + std::to_string(n) + "_score3"), &g[var::lvl_score3(n)]);
  EXPECT_EQ(g.find("lvl1_lock"), nullptr) << "level 1 has no lock";
  EXPECT_EQ(g.find("star0"), nullptr);
  // Speeds count from 1, like the flyer rows, so SPEED0 must not be found.
  EXPECT_EQ(g.find("SPEED14"), &g[var::SPEED(14)]);
  EXPECT_EQ(g.find("SPEED0"), nullptr);
}

// The order the sim prints the variables in: the single numbers, one speed
// for each flyer row, the panel flags, then the level select's mirrors.
TEST(Tables, TheGameWideVariablesComeInTheirOrderOneSpeedForEachFlyer) {
  // Built in the order the ids are expected to run, since the vectors are compared element by
  // element. The six single numbers take positions 0 to 5, so SPEED1 is at 6 and touchPause at 6 +
  // kFlyerCount. Inserting a name anywhere but at the end moves every position after it.
  std::vector<std::string> expected = {"BONUS", "TIMER", "SHOOTER", "MINI_TIMER", "baner", "Double"};
  for (int n = 1; n <= kFlyerCount; ++n) expected.push_back("SPEED" + std::to_string(n));
  for (const char* name : {"touchPause", "winOne", "restartOne", "nexnOne", "lvlsOne", "starOne",
                           "starOne1", "starOne2", "loseOne", "restartOne1", "lvlsOne1", "menuOne1"})
    expected.push_back(name);
  for (int n = 2; n <= kLevelCount; ++n) expected.push_back(lockKey(n));
  for (int k = 1; k <= 3 * kLevelCount; ++k) expected.push_back(starKey(k));
  for (int n = 1; n <= kLevelCount; ++n) expected.push_back("lvl" + std::to_string(n) + "_score3");
  EXPECT_EQ(variableNames(), expected);
  // Each id names its own variable.
  const Globals g = gameGlobals();
  // Must stop the test on a mismatch: the loop below uses each id as an index into expected.
  ASSERT_EQ(g.size(), expected.size());
  for (VarId id = 0; id < g.size(); ++id) EXPECT_EQ(g.idOf(expected[id]), id) << expected[id];
  // The loop goes by name and position alone; these two lines tie the var:: constants to them.
  // They sit on either side of the border between the speeds and the panel flags, where a wrong
  // flyer count would show.
  EXPECT_EQ(g.name(var::touchPause), "touchPause");
  EXPECT_EQ(g.name(var::SPEED(kFlyerCount)), "SPEED" + std::to_string(kFlyerCount));
}

// Every flyer row has a speed variable of its own.
TEST(Tables, EveryFlyerRowNamesASpeedVariableOfItsOwn) {
  // Holds the numbers taken so far: insert() reports false in its second member when a number is
  // already there, which means two rows would share one speed.
  std::set<int> speeds;
  for (const FlyerKind& k : kFlyers) {
    EXPECT_GE(k.speedVar, 1) << k.object;
    EXPECT_LE(k.speedVar, kFlyerCount) << k.object;
    EXPECT_TRUE(speeds.insert(k.speedVar).second) << k.object << " shares SPEED" << k.speedVar;
  }
}

// What each level room holds of the flyers subsystem: bird and plane
// spawners, the crate spawner, the four banners, and the slow-time tokens by
// the frames of play after which each reaches the top of the screen.
struct ExpectedFlyers {
  // Spawner counts: level 11, for instance, has one for birds and two for planes.
  int level, birds, planes;
  std::array<int, 2> tokens;  // 0: none in that column
};

constexpr std::array<ExpectedFlyers, 16> kExpectedFlyers = {{
    {1, 1, 0, {0, 0}},       {2, 1, 0, {450, 0}},     {3, 1, 1, {0, 0}},
    {4, 1, 1, {300, 0}},     {5, 1, 1, {400, 0}},     {6, 1, 1, {300, 900}},
    {7, 1, 1, {350, 0}},     {8, 1, 1, {300, 900}},   {9, 1, 1, {250, 0}},
    {10, 1, 1, {400, 900}},  {11, 1, 2, {300, 700}},  {12, 1, 2, {250, 900}},
    {13, 2, 1, {300, 800}},  {14, 2, 1, {250, 900}},  {15, 2, 2, {200, 700}},
    {16, 2, 2, {200, 800}},
}};

// Counts by exact object name; each comparison adds 0 or 1, so an object that is not placed gives
// 0.
int placedCount(const RoomDef& room, std::string_view object) {
  int n = 0;
  for (const Placement& p : room.placed) n += p.object == object;
  return n;
}

// A level names its flyers by object: each is a row of the flyer table, named
// once, and comes from a spawner the level places; no spawner stands idle.
TEST(Tables, EveryLevelSendsFlyersOfTheTableFromSpawnersItPlaces) {
  for (const LevelRecord& l : levels()) {
    SCOPED_TRACE(l.room);
    // Both sets start empty for each level, so a flyer may appear in several levels but only once
    // in each.
    std::set<std::string_view> names;
    std::set<Flock> used;
    for (std::string_view flyer : l.flyers) {
      EXPECT_TRUE(names.insert(flyer).second) << flyer << " named twice";
      const auto row = std::find_if(kFlyers.begin(), kFlyers.end(),
                                    [&](const FlyerKind& k) { return k.object == flyer; });
      // Has to be an ASSERT, because the next check dereferences row.
      ASSERT_NE(row, kFlyers.end()) << flyer << " is no row of the flyer table";
      EXPECT_NE(std::find(l.sends.begin(), l.sends.end(), row->flock), l.sends.end())
          << flyer << ": the level places no spawner of its flock";
      used.insert(row->flock);
    }
    // The reverse check: each flock placed must have been used by at least one flyer above. Empty
    // entries are passed over, as no flyer is expected of them.
    for (Flock placed : l.sends) {
      if (placed == Flock::Empty) continue;
      EXPECT_TRUE(used.count(placed)) << "a spawner that sends nothing";
    }
  }
}

TEST(Tables, EveryLevelRoomHoldsItsSpawnersCratesBannersAndTokens) {
  Registry registry;
  Rooms rooms(roomOrder());
  // Has to come before the lookups below, which read what assembly placed in the rooms.
  assembleGame(registry, rooms);
  ASSERT_EQ(levels().size(), kExpectedFlyers.size());
  for (const ExpectedFlyers& e : kExpectedFlyers) {
    const std::string name = "lvl" + std::to_string(e.level);
    SCOPED_TRACE(name);
    const RoomDef& room = *rooms.find(name);
    EXPECT_EQ(placedCount(room, "o_creater_birds"), e.birds);
    EXPECT_EQ(placedCount(room, "o_creator_planes"), e.planes);
    EXPECT_EQ(placedCount(room, "o_bonus"), 1);
    for (const char* banner : {"o_double_kill", "o_triple_kill", "o_mega_kill", "o_ultra_kill"})
      EXPECT_EQ(placedCount(room, banner), 1) << banner;
    // A token falls 2 pixels a frame from above the screen: placed at
    // -40 - 2 * frames, it reaches y -40 (where crates start) after `frames`.
    std::vector<std::pair<double, double>> tokens;
    for (const Placement& p : room.placed)
      if (p.object == "o_slow_time") tokens.push_back({p.x, p.y});
    // Level 6, with tokens at 300 and 900 frames, expects (300, -640) and (660, -1840). The order
    // counts as well: the column at 300 must be placed before the one at 660.
    std::vector<std::pair<double, double>> expected;
    const std::array<double, 2> columnX = {300, 660};
    for (size_t t = 0; t < 2; ++t)
      if (e.tokens[t] > 0) expected.push_back({columnX[t], -40.0 - 2.0 * e.tokens[t]});
    // Exact equality is fine for these doubles, since the expected coordinates are whole numbers.
    EXPECT_EQ(tokens, expected);
  }
}

}  // namespace
}  // namespace skyshot::test

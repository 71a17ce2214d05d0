// SPDX-License-Identifier: MIT
// The four level selects: what a fresh install shows, what a progress file
// opens and places, and that star flags stay with their location.
#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "game/level/catalogue.h"

namespace skyshot::test {
namespace {

struct Screen {
  const char* room;
  int location;  // 1 mountains .. 4 desert
  double starY;
};
const std::vector<Screen> kScreens = {
    {"mountains", 1, 360}, {"tropics", 2, 354}, {"sity", 3, 354}, {"desert", 4, 354}};

std::string lockIcon(int level) {
  return "o_lvl" + std::to_string(level) + (level == 12 ? "_Lock" : "_lock");
}
std::string slotName(int k) {
  return k == 1 ? "stars" : "stars" + std::to_string(k);
}
const double kSlotX[12] = {64, 128, 192, 288, 352, 416, 544, 608, 672, 768, 832, 896};
const double kScoreX[4] = {120, 340, 595, 825};

class LevelSelectTest : public GameFixture {
 protected:
  /// Puts a progress file in place, as an earlier run would have left it.
  void prepare(const std::string& keys) { store().load("/save/scores.ini", "[Scores]\n" + keys); }
  int sounds() const { return static_cast<int>(events(Event::Kind::Sound).size()); }
  double vsp(const Instance* in) const {
    struct Sink : VarSink {
      double v = -1;
      void add(std::string_view name, double value) override {
        if (name == "vsp") v = value;
      }
    } sink;
    in->vars(sink);
    return sink.v;
  }
  std::vector<std::string> reads() const {
    std::vector<std::string> out;
    for (const Event& e : events(Event::Kind::StoreRead)) out.push_back(e.text);
    return out;
  }
};

TEST_F(LevelSelectTest, FreshInstallShowsOneOpenLevelLocksZerosAndFallingStars) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.room);
    start(s.room);
    steps(3);
    for (int c = 1; c <= 4; ++c) {
      const LevelRecord& lv = level(4 * (s.location - 1) + c);
      if (lv.number > 1) {
        EXPECT_EQ(count(lockIcon(lv.number)), 1) << lv.number;
      }
      EXPECT_EQ(g()[var::lvl_lock(lv.number)], 0);
    }
    // Every best score reads 0, in Menu_score, white, at its column.
    int labels = 0;
    for (const DrawCmd& c : game().picture().commands()) {
      if (c.kind != DrawCmd::Kind::Text) continue;
      EXPECT_EQ(c.font(game().picture()), "Menu_score");
      EXPECT_EQ(c.text(game().picture()), "0");
      EXPECT_EQ(c.color, kWhite);
      EXPECT_EQ(c.x, kScoreX[labels % 4]);
      EXPECT_EQ(c.y, 307);
      ++labels;
    }
    EXPECT_EQ(labels, 4);
    // Every star slot falls, four pixels a frame.
    for (int k = 1; k <= 12; ++k) {
      const Instance* slot = find(slotName(k));
      ASSERT_NE(slot, nullptr);
      const double y = slot->y;
      EXPECT_EQ(vsp(slot), 4);
      steps(1);
      EXPECT_EQ(slot->y, y + 4) << k;
      EXPECT_EQ(slot->x, kSlotX[k - 1]);
    }
  }
}

TEST_F(LevelSelectTest, OnAFreshInstallOnlyTheFirstLevelStarts) {
  for (const LevelRecord& lv : levels()) {
    SCOPED_TRACE(lv.button);
    start(lv.select);
    const Instance* b = find(lv.button);
    ASSERT_NE(b, nullptr);
    const int before = sounds();
    game().press(b->x, b->y);
    steps(1);
    if (lv.number == 1) {
      EXPECT_TRUE(inRoom("lvl1"));  // on the press itself
      EXPECT_EQ(sounds(), before + 1);
      continue;
    }
    // A closed level: no look, no click, no switch.
    EXPECT_TRUE(inRoom(lv.select));
    EXPECT_EQ(b->scale, 1.0);
    EXPECT_EQ(sounds(), before);
    game().release(b->x, b->y);
    steps(30);
    EXPECT_TRUE(inRoom(lv.select));
  }
}

TEST_F(LevelSelectTest, OpenLevelLosesItsLockAndStartsOnThePress) {
  prepare("lvl2_lock=1\nlvl6_lock=1\nlvl12_lock=1\nlvl16_lock=1\n");
  for (int n : {2, 6, 12, 16}) {
    const LevelRecord& lv = level(n);
    SCOPED_TRACE(lv.button);
    start(lv.select);
    ASSERT_EQ(count(lockIcon(n)), 1);  // read on creation, gone in its first frame
    steps(1);
    EXPECT_EQ(count(lockIcon(n)), 0);
    if (lv.column() < 4) {
      steps(50);
      EXPECT_EQ(count(lockIcon(n + 1)), 1);  // the next one stays closed
    }
    const Instance* b = find(lv.button);
    game().press(b->x, b->y);
    steps(1);
    EXPECT_TRUE(inRoom(lv.room));
  }
}

TEST_F(LevelSelectTest, ButtonsAndIconsReadTheirLockKeysWhenCreated) {
  prepare("lvl3_lock=1\n");
  start("mountains");
  const std::vector<std::string> r = reads();
  // Two reads of each lock key (button and icon), one of each best score.
  for (const char* key : {"lvl2_lock", "lvl3_lock", "lvl4_lock"})
    EXPECT_EQ(std::count(r.begin(), r.end(), key), 2) << key;
  for (const char* key : {"lvl1_score", "lvl2_score", "lvl3_score", "lvl4_score"})
    EXPECT_EQ(std::count(r.begin(), r.end(), key), 1) << key;
  EXPECT_EQ(g()[var::lvl_lock(3)], 1);

  // Written behind the screen's back, a key is not seen until the next visit.
  prepare("lvl3_lock=1\nlvl2_lock=1\n");
  steps(5);
  EXPECT_EQ(count(lockIcon(2)), 1);
  start("mountains");
  steps(1);
  EXPECT_EQ(count(lockIcon(2)), 0);
}

TEST_F(LevelSelectTest, BestScoresShowWhatTheStoreHolds) {
  prepare("lvl13_score=1720\nlvl15_score=5\n");
  start("desert");
  steps(1);
  std::vector<std::string> shown;
  for (const DrawCmd& c : game().picture().commands())
    if (c.kind == DrawCmd::Kind::Text) shown.emplace_back(c.text(game().picture()));
  EXPECT_EQ(shown, (std::vector<std::string>{"1720", "0", "5", "0"}));
  EXPECT_EQ(g()[var::lvl_score3(13)], 1720);
}

TEST_F(LevelSelectTest, ControllerReloadsItsTwelveStarsEveryFrame) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.room);
    start(s.room);
    for (int f = 0; f < 3; ++f) {
      recorder().take();
      steps(1);
      std::vector<std::string> expected;
      for (int k = 1; k <= 12; ++k)
        expected.push_back("star" + std::to_string(12 * (s.location - 1) + k));
      EXPECT_EQ(reads(), expected);
    }
  }
  EXPECT_EQ(store().misuses(), 0);
  EXPECT_FALSE(store().isOpen());
}

TEST_F(LevelSelectTest, EarnedStarsStandLowerOnTheMountains) {
  // Level 1 (or 5, 9, 13) with two stars, level 4 (8, 12, 16) with three.
  std::string keys;
  for (int loc = 0; loc < 4; ++loc)
    for (int k : {1, 2, 10, 11, 12}) keys += "star" + std::to_string(12 * loc + k) + "=1\n";
  prepare(keys);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.room);
    start(s.room);
    steps(3);
    for (int k = 1; k <= 12; ++k) {
      const Instance* slot = find(slotName(k));
      const bool earned = k == 1 || k == 2 || k >= 10;
      if (earned) {
        EXPECT_EQ(slot->x, kSlotX[k - 1]) << k;
        EXPECT_EQ(slot->y, s.starY) << k;
        EXPECT_EQ(vsp(slot), 0) << k;
      } else {
        EXPECT_EQ(vsp(slot), 4) << k;
      }
    }
    const double y = find("stars3")->y;
    steps(1);
    EXPECT_EQ(find("stars3")->y, y + 4);  // the third star of level 1 keeps falling
    EXPECT_EQ(find("stars2")->y, s.starY);
  }
}

TEST_F(LevelSelectTest, FirstSlotDropsOnceMoreWhenAnotherLocationStopsIt) {
  prepare("star1=1\nstar2=1\nstar13=1\nstar14=1\n");
  // On the mountains it stands at once; elsewhere it is drawn 4 lower in the
  // frame that stops it and stands in its place from the next frame.
  start("mountains");
  steps(1);
  EXPECT_EQ(find("stars")->y, 360);
  EXPECT_EQ(find("stars2")->y, 360);
  start("tropics");
  steps(1);
  EXPECT_EQ(find("stars")->y, 358);
  EXPECT_EQ(find("stars2")->y, 354);
  steps(1);
  EXPECT_EQ(find("stars")->y, 354);
  steps(10);
  EXPECT_EQ(find("stars")->y, 354);
}

TEST_F(LevelSelectTest, StarFlagsDoNotLeakBetweenLocations) {
  std::string keys;
  for (int k = 1; k <= 12; ++k) keys += "star" + std::to_string(k) + "=1\n";
  prepare(keys);
  start("mountains");
  steps(2);
  for (int k = 1; k <= 12; ++k) ASSERT_EQ(g()[var::star(k)], 1);
  for (const char* other : {"tropics", "sity", "desert"}) {
    SCOPED_TRACE(other);
    start(other);
    for (int k = 1; k <= 48; ++k) EXPECT_EQ(g()[var::star(k)], 0) << k;
    steps(20);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(vsp(find(slotName(k))), 4) << k;
  }
}

TEST_F(LevelSelectTest, ScreensReadAndNeverWriteTheStore) {
  for (const Screen& s : kScreens) {
    start(s.room);
    steps(40);
  }
  EXPECT_TRUE(events(Event::Kind::StoreWrite).empty());
  EXPECT_EQ(store().saves(), 0);
}

}  // namespace
}  // namespace skyshot::test

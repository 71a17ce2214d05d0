// SPDX-License-Identifier: MIT
// The spawners' timetables, their random heights, freezing, and what the
// sixteen level rooms hold.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/flyers/spawners.h"
#include "game/level/catalogue.h"
#include "test_flyers_scene.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

struct Timetable {
  const char* spawner;
  const char* flyer;
  int period;
  double entryX;
};

constexpr Timetable kTimetable[] = {
    {"o_creater_birds", "o_bird_1", 177, 0},
    {"o_creater_birds", "o_afro_revers", 105, 1100},
    {"o_creater_birds", "o_orel", 96, 0},
    {"o_creater_birds", "o_orel_revers", 168, 1100},
    {"o_creater_birds", "o_fire_bird", 183, 0},
    {"o_creater_birds", "o_fire_bird_revers", 150, 1100},
    {"o_creater_birds", "o_colibri", 159, 0},
    {"o_creater_birds", "o_colibri_revers", 180, 1100},
    {"o_creater_birds", "o_sova", 135, 0},
    {"o_creater_birds", "o_sova_revers", 126, 1100},
    {"o_creater_birds", "o_tukan", 150, 0},
    {"o_creater_birds", "o_tukan_revers", 117, 1100},
    {"o_creator_planes", "o_plane", 390, 0},
    {"o_creator_planes", "o_plane_revers", 300, 1100},
};

bool isFlyer(std::string_view object) {
  for (const Timetable& t : kTimetable)
    if (object == t.flyer) return true;
  return false;
}

struct Arrival {
  int frame;
  double x, y;  ///< where it was created, and the height it flies at
};

class SpawnersTest : public FlyerScene {
 protected:
  /// Runs frames and notes every flyer that comes into the sky: the frame
  /// (counted from 1), the x it was created at and the height it flies at.
  std::map<std::string, std::vector<Arrival>> watch(int frames) {
    std::map<std::string, std::vector<Arrival>> seen;
    for (int f = 1; f <= frames; ++f) {
      if (g()[var::TIMER] < 10) g()[var::TIMER] = 1000;  // no judgement ends the watch
      steps();
      w().forEachInstance([&](const Instance& in) {
        if (!isFlyer(in.object()) || !known_.insert(in.serial()).second) return;
        // Created this frame, it has flown once already.
        seen[std::string(in.object())].push_back({f, in.x - in.dx(), in.y});
      });
    }
    return seen;
  }
  /// The frame of the first new instance of the object, counting from 1.
  int framesUntil(std::string_view object, int limit) {
    for (int f = 1; f <= limit; ++f) {
      steps();
      if (count(object) > 0) return f;
    }
    return -1;
  }

  std::set<uint64_t> known_;
};

TEST_F(SpawnersTest, EveryFlyerArrivesOncePerPeriodFromItsEdge) {
  playEmpty("lvl3");
  make("o_creater_birds", 0, 0);
  make("o_creator_planes", 0, 0);
  constexpr int kFrames = 3900;  // a common multiple of the two plane periods
  const auto seen = watch(kFrames);
  for (const Timetable& t : kTimetable) {
    SCOPED_TRACE(t.flyer);
    std::vector<int> expected, got;
    for (int f = t.period; f <= kFrames; f += t.period) expected.push_back(f);
    ASSERT_TRUE(seen.count(t.flyer));
    for (const Arrival& a : seen.at(t.flyer)) {
      got.push_back(a.frame);
      EXPECT_EQ(a.x, t.entryX);
    }
    EXPECT_EQ(got, expected);
  }
}

TEST_F(SpawnersTest, SharedPeriodsBringTheirFlyersInTheSameFrame) {
  playEmpty("lvl3");
  make("o_creater_birds", 0, 0);
  make("o_creator_planes", 0, 0);
  const auto seen = watch(3900);
  auto frames = [&](const char* object) {
    std::set<int> out;
    for (const Arrival& a : seen.at(object)) out.insert(a.frame);
    return out;
  };
  // Countdowns 5 and 10 share 150 frames: a leftward fire bird and a
  // rightward toucan together, every 150 active frames.
  EXPECT_EQ(frames("o_fire_bird_revers"), frames("o_tukan"));
  // The planes meet only at common multiples of 390 and 300.
  std::set<int> both;
  for (int f : frames("o_plane"))
    if (frames("o_plane_revers").count(f)) both.insert(f);
  EXPECT_EQ(both, std::set<int>{3900});
}

TEST_F(SpawnersTest, SpawnHeightsAreRandomUpTo500HeldToTheBand) {
  playEmpty("lvl3");
  make("o_creater_birds", 0, 0);
  const auto seen = watch(3000);
  int top = 0, bottom = 0, inside = 0, total = 0;
  std::set<double> heights;
  for (const auto& [object, arrivals] : seen)
    for (const Arrival& a : arrivals) {
      ++total;
      ASSERT_GE(a.y, 150);
      ASSERT_LE(a.y, 430);
      top += a.y == 150;
      bottom += a.y == 430;
      inside += a.y > 150 && a.y < 430;
      heights.insert(a.y);
    }
  // 151 of 501 heights give 150, 71 give 430, the rest lie in between.
  ASSERT_GT(total, 200);
  EXPECT_NEAR(static_cast<double>(top) / total, 151.0 / 501, 0.1);
  EXPECT_NEAR(static_cast<double>(bottom) / total, 71.0 / 501, 0.1);
  EXPECT_GT(inside, total / 3);
  EXPECT_GT(heights.size(), 50U);  // drawn anew for every flyer
}

TEST_F(SpawnersTest, FirstArrivalsCountFromThePressOnTheStartButton) {
  struct Case {
    const char* object;
    int frames;  ///< active frames after the start button's press
  };
  const Case cases[] = {{"o_orel", 96},
                        {"o_tukan_revers", 117},
                        {"o_plane_revers", 300},
                        {"o_plane", 390},
                        {"o_am", 570}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    start("lvl3");
    // The loading runs while the rest of the room stands frozen.
    int loading = 0;
    while (activeCount("o_btn_start") == 0 && loading < 1000) {
      steps();
      ++loading;
    }
    ASSERT_EQ(count(c.object), 0);
    tap(480, 300);  // the start button: thaw all
    ASSERT_NE(named::firstActive(w(), "o_creater_birds"), nullptr);
    EXPECT_EQ(framesUntil(c.object, 1000), c.frames);
  }
}

TEST_F(SpawnersTest, FrozenSpawnerResumesWhereItStood) {
  playEmpty("lvl1");
  make("o_creater_birds", 0, 0);
  steps(96 - 12);
  w().freezeAll(nullptr);  // 12 frames before the first eagle
  steps(200);
  EXPECT_EQ(count("o_orel"), 0);
  w().thawAll();
  EXPECT_EQ(framesUntil("o_orel", 100), 12);
}

TEST_F(SpawnersTest, TwoSpawnersOfAKindRunATimetableEach) {
  playEmpty("lvl1");
  make("o_creater_birds", 0, 0);
  make("o_creater_birds", 0, 0);
  steps(96);
  EXPECT_EQ(count("o_orel"), 2);
}

// Each level names the flyers it sends: its spawners arm the countdowns of
// those rows of their timetable and no others. Outside a level (a spawner
// made by hand in the menu) the whole timetable runs.
TEST_F(SpawnersTest, ASpawnerArmsTheCountdownsOfTheFlyersItsLevelNames) {
  const auto armed = [](const Instance& spawner, Flock flock, const LevelRecord* level) {
    const std::vector<SpawnTimer> timetable = timetableOf(flock);
    for (size_t n = 0; n < timetable.size(); ++n) {
      const bool named = !level || std::find(level->flyers.begin(), level->flyers.end(),
                                             timetable[n].flyer) != level->flyers.end();
      EXPECT_EQ(spawner.countdownLeft(static_cast<int>(n)) > 0, named) << timetable[n].flyer;
    }
  };
  for (const LevelRecord& level : levels()) {
    SCOPED_TRACE(level.room);
    start(level.room);
    for (const SpawnerKind& s : kSpawners)
      for (const Instance* spawner : all(s.object)) armed(*spawner, s.flock, &level);
  }
  start("menu");
  for (const SpawnerKind& s : kSpawners) armed(*w().get(make(s.object, 0, 0)), s.flock, nullptr);
}

// The level rooms as the game places them: a progression from birds alone
// to a sky full of both.
TEST_F(SpawnersTest, LevelRoomsHoldAProgressionOfSpawners) {
  int lastBirds = 0, lastPlanes = 0;
  for (const LevelRecord& level : levels()) {
    SCOPED_TRACE(level.room);
    start(level.room);
    const int birds = count("o_creater_birds"), planes = count("o_creator_planes");
    EXPECT_GE(birds, 1);
    EXPECT_EQ(planes == 0, level.number <= 2);  // no planes in the first two levels
    EXPECT_GE(birds, lastBirds);                // never fewer than before
    EXPECT_GE(birds + planes, lastBirds + lastPlanes);
    lastBirds = birds;
    lastPlanes = planes;
    for (const BannerKind& b : bannerKinds()) EXPECT_EQ(count(b.object), 1) << b.object;
    // Crates and tokens come from above the visible screen and drift in.
    ASSERT_EQ(count("o_bonus"), 1);
    EXPECT_LT(find("o_bonus")->y, 0);
    for (const Instance* token : all("o_slow_time")) {
      EXPECT_LT(token->y, 0);
      EXPECT_GE(token->x, 150);
      EXPECT_LE(token->x, 800);
    }
  }
  EXPECT_EQ(lastBirds, 2);  // the desert's last levels double the birds
}

}  // namespace
}  // namespace skyshot::test

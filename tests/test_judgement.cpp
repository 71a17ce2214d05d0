// SPDX-License-Identifier: MIT
// The end of a level: thresholds, stars and unlocks in the progress store, the
// best score, and one judgement per play.
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "game/level/catalogue.h"
#include "game/level/clock_gun.h"
#include "game/level/level_start.h"
#include "game/progress/progress_access.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

enum class By { Clock, Gun };

/// A spot no button or flyer covers: a tap there is a plain shot.
constexpr double kSkyX = 20, kSkyY = 530;

using Writes = std::vector<std::pair<std::string, long long>>;

class LevelPlay : public GameFixture {
 protected:
  /// Starts level n and presses the start button when the loading is over.
  void play(int n) {
    lvl_ = &level(n);
    start(lvl_->room);
    steps(180);
    tap(kStartButtonX, kStartButtonY);
  }
  /// Ends the running level with this final score: the clock runs out at its
  /// next tick, or the last shot is fired.
  void end(By by, Number score) {
    g()[var::BONUS] = score;
    if (by == By::Clock) {
      g()[var::TIMER] = 1;
      steps(kTickFrames);
    } else {
      g()[var::SHOOTER] = 1;
      tap(kSkyX, kSkyY);
    }
    steps(1);  // the judged panel's pieces take their places
  }
  Writes writes() const {
    Writes out;
    for (const Event& e : events(Event::Kind::StoreWrite)) out.emplace_back(e.text, e.value);
    return out;
  }
  /// What the progress file holds, read behind the game's back.
  long long stored(const std::string& key) {
    store().open(progress(w()).path());
    const long long v = store().read("Scores", key, 0);
    store().close();
    return v;
  }
  void seed(const std::string& ini) { store().load(progress(w()).path(), ini); }

  const LevelRecord* lvl_ = nullptr;
};

// ---- Thresholds, by either watcher ----

struct Threshold {
  Number score;
  int stars;  // 0: lost
};

void PrintTo(const Threshold& t, std::ostream* os) {
  *os << t.score;
}

class ThresholdTest : public LevelPlay,
                      public ::testing::WithParamInterface<std::tuple<By, Threshold>> {};

TEST_P(ThresholdTest, Level3ScoreMeetsEachThresholdExactly) {
  const auto [by, t] = GetParam();
  play(3);
  const LevelRecord& l = *lvl_;
  end(by, t.score);

  // The watcher that judged is gone; the other one is frozen for good.
  const std::string judge(by == By::Clock ? l.clock : l.gun);
  const std::string other(by == By::Clock ? l.gun : l.clock);
  EXPECT_EQ(count(judge), 0);
  ASSERT_EQ(count(other), 1);
  EXPECT_FALSE(find(other)->active());
  EXPECT_EQ(by == By::Clock ? g()[var::TIMER] : g()[var::SHOOTER], 0);

  EXPECT_EQ(stored("star7"), t.stars >= 1);
  EXPECT_EQ(stored("star8"), t.stars >= 2);
  EXPECT_EQ(stored("star9"), t.stars >= 3);
  EXPECT_EQ(stored("lvl4_lock"), t.stars >= 1);
  EXPECT_EQ(stored("lvl3_score"), t.score);

  EXPECT_EQ(g()[var::loseOne], t.score <= l.t1);
  EXPECT_EQ(g()[var::winOne], t.stars >= 1);
  EXPECT_EQ(g()[var::starOne2], t.stars >= 1);
  EXPECT_EQ(g()[var::starOne], t.stars >= 2);
  EXPECT_EQ(g()[var::starOne1], t.stars >= 3);
  // One win label per star group, all awake; the lose label only when lost.
  EXPECT_EQ(activeCount("o_score_win"), t.stars);
  EXPECT_EQ(activeCount("o_score_lose"), t.stars == 0 ? 1 : 0);
  EXPECT_EQ(count("o_score_lose"), t.score <= l.t1 ? 1 : 0);

  // Judged: presses cost nothing and the clock stands.
  const Number shots = g()[var::SHOOTER], time = g()[var::TIMER];
  tap(kSkyX, kSkyY);
  steps(3 * kTickFrames);
  EXPECT_EQ(g()[var::SHOOTER], shots);
  EXPECT_EQ(g()[var::TIMER], time);
  EXPECT_EQ(events(Event::Kind::StoreWrite).size(), static_cast<size_t>(2 * t.stars + 1));
}

INSTANTIATE_TEST_SUITE_P(ClockAndGun, ThresholdTest,
                         ::testing::Combine(::testing::Values(By::Clock, By::Gun),
                                            ::testing::Values(Threshold{599, 0}, Threshold{600, 1},
                                                              Threshold{750, 2},
                                                              Threshold{800, 3})),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param) == By::Clock ? "Clock"
                                                                                    : "Gun") +
                                  std::to_string(std::get<1>(param.param).score);
                         });

// ---- What one judgement writes, access by access ----

struct WriteCase {
  int level;
  Number score;
  Writes expected;
  int accesses;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << "level " << c.level << " " << c.score;
}

class WriteTest : public LevelPlay, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteTest, EachStarIsOneAccessWithTheUnlockThenTheBestScore) {
  const WriteCase& c = GetParam();
  play(c.level);
  end(By::Gun, c.score);
  EXPECT_EQ(writes(), c.expected);
  EXPECT_EQ(store().saves(), c.accesses);
  EXPECT_EQ(store().misuses(), 0);
  EXPECT_FALSE(store().isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WriteTest,
    ::testing::Values(
        WriteCase{3, 599, {{"lvl3_score", 599}}, 1},
        WriteCase{3, 600, {{"star7", 1}, {"lvl4_lock", 1}, {"lvl3_score", 600}}, 2},
        WriteCase{3,
                  800,
                  {{"star7", 1},
                   {"lvl4_lock", 1},
                   {"star8", 1},
                   {"lvl4_lock", 1},
                   {"star9", 1},
                   {"lvl4_lock", 1},
                   {"lvl3_score", 800}},
                  4},
        WriteCase{15,
                  1500,
                  {{"star43", 1},
                   {"lvl16_lock", 1},
                   {"star44", 1},
                   {"lvl16_lock", 1},
                   {"lvl15_score", 1500}},
                  3},
        WriteCase{16, 1900, {{"star46", 1}, {"star47", 1}, {"lvl16_score", 1900}}, 3},
        WriteCase{
            16, 2100, {{"star46", 1}, {"star47", 1}, {"star48", 1}, {"lvl16_score", 2100}}, 4}),
    [](const auto& param) {
      return "Level" + std::to_string(param.param.level) + "Score" +
             std::to_string(param.param.score);
    });

// ---- The best score against what the file holds ----

struct BestCase {
  const char* name;
  const char* file;  // the progress file before the play
  By by;
  Number score;
  bool writes;
  long long after;
};

void PrintTo(const BestCase& c, std::ostream* os) {
  *os << c.name;
}

class BestScoreTest : public LevelPlay, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScoreTest, WrittenWhenAtLeastTheStoredBest) {
  const BestCase& c = GetParam();
  seed(c.file);
  play(3);
  end(c.by, c.score);
  int bestWrites = 0;
  for (const auto& [key, value] : writes()) bestWrites += key == "lvl3_score";
  EXPECT_EQ(bestWrites, c.writes ? 1 : 0);
  EXPECT_EQ(stored("lvl3_score"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, BestScoreTest,
    ::testing::Values(
        BestCase{"EqualWritesAgain", "[Scores]\nlvl3_score=700\n", By::Clock, 700, true, 700},
        BestCase{"LowerNeverOverwrites", "[Scores]\nlvl3_score=700\n", By::Gun, 650, false, 700},
        BestCase{"HigherReplaces", "[Scores]\nlvl3_score=700\n", By::Clock, 800, true, 800},
        BestCase{"LostLevelSetsABest", "", By::Gun, 120, true, 120},
        BestCase{"LostBelowTheBestKeepsIt", "[Scores]\nlvl3_score=500\n", By::Clock, 120, false,
                 500},
        // The clock raises a negative score to 0 before comparing; the gun
        // judges after the clock's every-frame step has raised it.
        BestCase{"ClockFloorsANegativeScore", "", By::Clock, -50, true, 0},
        BestCase{"GunSeesTheFlooredScore", "", By::Gun, -50, true, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelPlay, BestScoreIsComparedWithTheFileAcrossRestarts) {
  play(3);
  end(By::Gun, 700);
  tap(210, 424);  // the win panel's restart button
  ASSERT_EQ(w().roomName(), "lvl3");
  steps(180);
  tap(kStartButtonX, kStartButtonY);
  end(By::Clock, 650);
  EXPECT_EQ(stored("lvl3_score"), 700);
  ASSERT_FALSE(events(Event::Kind::StoreRead).empty());
  EXPECT_EQ(events(Event::Kind::StoreRead).back().value, 700);
  EXPECT_EQ(writes().back(), (std::pair<std::string, long long>{"lvl4_lock", 1}));
}

// ---- One judgement per play ----

TEST_F(LevelPlay, BirdHitByTheLastShotStillCounts) {
  play(1);
  g()[var::BONUS] = 240;
  g()[var::SHOOTER] = 1;
  named::create(w(), "o_orel", 400, 300);  // an eagle: +20
  tap(400, 300);
  EXPECT_EQ(g()[var::SHOOTER], 0);
  EXPECT_EQ(g()[var::BONUS], 260);
  EXPECT_EQ(g()[var::winOne], 1) << "260 reaches the win threshold of 250";
  EXPECT_EQ(stored("star1"), 1);
}

TEST_F(LevelPlay, ClockAndLastShotInOneFrameJudgeOnce) {
  play(3);
  const Instance* clock = find(lvl_->clock);
  while (clock->countdownLeft(0) != 1) steps(1);
  // In the next frame the clock ticks to 0 and the last shot is fired.
  g()[var::TIMER] = 1;
  g()[var::SHOOTER] = 1;
  g()[var::BONUS] = 650;
  tap(kSkyX, kSkyY);
  EXPECT_EQ(g()[var::TIMER], 0);
  EXPECT_EQ(g()[var::SHOOTER], 0);
  EXPECT_EQ(count(lvl_->clock), 0) << "the clock comes first and judges";
  ASSERT_EQ(count(lvl_->gun), 1);
  EXPECT_FALSE(find(lvl_->gun)->active());
  steps(100);
  EXPECT_EQ(writes(), (Writes{{"star7", 1}, {"lvl4_lock", 1}, {"lvl3_score", 650}}));
  EXPECT_EQ(count("o_score_win"), 1);
  EXPECT_EQ(count("o_score_lose"), 0);
}

}  // namespace
}  // namespace skyshot::test

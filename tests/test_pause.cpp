// SPDX-License-Identifier: MIT
// The pause overlay: what a pause costs and gives back, what stands still
// behind it, and the odd presses (last shot, double press, spent resume).
#include <string>
#include <vector>

#include "game_fixture.h"
#include "game/level/catalogue.h"
#include "game/level/clock_gun.h"
#include "game/level/level_start.h"

namespace skyshot::test {
namespace {

constexpr double kSkyX = 20, kSkyY = 530;
constexpr double kPauseX = 896, kPauseY = 64;
constexpr double kResumeX = 448, kResumeY = 382;

struct Piece {
  const char* object;
  double x, y;
};
// The overlay, in the order the pause button creates it.
const std::vector<Piece> kOverlay = {
    {"o_pause_score", 10, 10}, {"o_pause_seasons", 690, 375}, {"o_pause_menu", 690, 265},
    {"o_play", 448, 382},      {"o_pause_restart", 690, 150}, {"o_bg_pause", 448, 256},
};

class PauseTest : public GameFixture {
 protected:
  void SetUp() override {
    lvl_ = &level(3);
    start(lvl_->room);
    steps(180);
    tap(kStartButtonX, kStartButtonY);
    steps(40);
  }
  const Instance& clock() const { return *find(lvl_->clock); }
  int overlayCount() const {
    int n = 0;
    for (const Piece& p : kOverlay) n += count(p.object);
    return n;
  }
  /// Runs frames until the resume button has acted (at most one period).
  void untilResumed() {
    for (int i = 0; i < 20 && count("o_play") > 0; ++i) steps(1);
    ASSERT_EQ(count("o_play"), 0);
  }
  /// Every instance but the pause button and the overlay is frozen.
  bool levelFrozen() const {
    bool frozen = true;
    game_.world().forEachInstance([&](const Instance& in) {
      bool overlay = in.object() == "o_pause";
      for (const Piece& p : kOverlay) overlay = overlay || in.object() == p.object;
      if (!overlay) frozen = frozen && !in.active();
    });
    return frozen;
  }

  const LevelRecord* lvl_ = nullptr;
};

TEST_F(PauseTest, PauseCostsAShotAndResumeGivesItBackWithTheLevelWhereItStood) {
  const Number shots = g()[var::SHOOTER];
  tap(kPauseX, kPauseY);
  EXPECT_EQ(g()[var::SHOOTER], shots - 1);
  EXPECT_EQ(g()[var::touchPause], 1);
  EXPECT_TRUE(levelFrozen());
  // The overlay stands in creation order, every piece at its place and awake.
  std::vector<std::string> created;
  game_.world().forEachInstance([&](const Instance& in) {
    for (const Piece& p : kOverlay)
      if (in.object() == p.object) {
        created.push_back(p.object);
        EXPECT_TRUE(in.active()) << p.object;
        EXPECT_DOUBLE_EQ(in.x, p.x) << p.object;
        EXPECT_DOUBLE_EQ(in.y, p.y) << p.object;
      }
  });
  std::vector<std::string> order;
  for (const Piece& p : kOverlay) order.push_back(p.object);
  EXPECT_EQ(created, order);

  const Number time = g()[var::TIMER];
  const int tickIn = clock().countdownLeft(0);
  const double pieceY = find("o_next_lvl")->y;
  steps(30);
  EXPECT_EQ(count("o_pause"), 0) << "a single press removes it at its next firing";
  steps(200);
  EXPECT_EQ(g()[var::TIMER], time);
  EXPECT_EQ(clock().countdownLeft(0), tickIn);
  EXPECT_EQ(texts(), (std::vector<std::string>{"0", "0"})) << "the overlay's score, no HUD";

  tap(kResumeX, kResumeY);
  EXPECT_EQ(g()[var::SHOOTER], shots) << "presses in the overlay cost nothing";
  EXPECT_EQ(g()[var::touchPause], 0);
  untilResumed();
  EXPECT_EQ(overlayCount(), 0);
  ASSERT_EQ(count("o_pause"), 1);
  EXPECT_TRUE(find("o_pause")->active());
  EXPECT_DOUBLE_EQ(find("o_pause")->x, kPauseX);
  EXPECT_DOUBLE_EQ(find("o_pause")->y, kPauseY);
  EXPECT_TRUE(clock().active());
  EXPECT_EQ(clock().countdownLeft(0), tickIn);
  // The panel pieces stood still behind the overlay; awake again in the
  // frame of the resume, they fall on from there.
  EXPECT_DOUBLE_EQ(find("o_next_lvl")->y, pieceY + 4);
  steps(1);
  EXPECT_DOUBLE_EQ(find("o_next_lvl")->y, pieceY + 8);
  EXPECT_EQ(g()[var::SHOOTER], shots);
}

TEST_F(PauseTest, OverlayScoreDrawsLightThenDarkAtItsPlace) {
  g()[var::BONUS] = 480;
  tap(kPauseX, kPauseY);
  std::vector<std::string> drawn;
  for (const DrawCmd& c : game_.picture().commands())
    if (c.kind == DrawCmd::Kind::Text)
      drawn.push_back(std::string(c.font(game_.picture())) + " " + std::string(c.text(game_.picture())) + " " + std::to_string(c.color.r) + " " +
                      std::to_string(static_cast<int>(c.x)) + "," +
                      std::to_string(static_cast<int>(c.y)));
  EXPECT_EQ(drawn,
            (std::vector<std::string>{"PauseScore 480 231 425,198", "PauseScore 480 208 425,196"}));
}

TEST_F(PauseTest, PausingOnTheLastShotDoesNotEndTheLevel) {
  g()[var::SHOOTER] = 1;
  tap(kPauseX, kPauseY);
  EXPECT_EQ(g()[var::SHOOTER], 0);
  steps(40);
  EXPECT_EQ(count(lvl_->gun), 1);
  EXPECT_EQ(count("o_score_lose") + count("o_score_win"), 0);
  tap(kResumeX, kResumeY);
  EXPECT_EQ(g()[var::SHOOTER], 1);
  untilResumed();
  steps(5);
  EXPECT_EQ(count("o_score_lose") + count("o_score_win"), 0);
  EXPECT_TRUE(find(lvl_->gun)->active());
  tap(kSkyX, kSkyY);  // the real last shot
  EXPECT_EQ(count(lvl_->gun), 0);
  EXPECT_EQ(activeCount("o_score_lose"), 1);
}

TEST_F(PauseTest, DoublePressKeepsThePauseButtonAndBuildsASecondOverlay) {
  const Number shots = g()[var::SHOOTER];
  tap(kPauseX, kPauseY);
  tap(kPauseX, kPauseY);  // before the pause button's firing
  EXPECT_EQ(g()[var::touchPause], 2);
  EXPECT_EQ(g()[var::SHOOTER], shots - 1) << "the second press finds the gun frozen";
  for (const Piece& p : kOverlay) {
    EXPECT_EQ(count(p.object), 2) << p.object;
    EXPECT_EQ(activeCount(p.object), 2) << p.object << ": the first overlay is thawed again";
  }
  steps(100);
  EXPECT_EQ(activeCount("o_pause"), 1) << "the count is 2: it stays";
  EXPECT_TRUE(levelFrozen());

  tap(kResumeX, kResumeY);  // both resume buttons stand there and take the press
  EXPECT_EQ(g()[var::SHOOTER], shots + 1);
  EXPECT_EQ(g()[var::touchPause], 0);
  untilResumed();
  EXPECT_EQ(overlayCount(), 0);
  EXPECT_TRUE(clock().active());
  EXPECT_GE(activeCount("o_pause"), 1);
}

TEST_F(PauseTest, SpentResumeButtonLeavesTheOverlayUpButTheOthersStillWork) {
  const Number shots = g()[var::SHOOTER];
  tap(kPauseX, kPauseY);
  tap(kResumeX, kResumeY);
  tap(kResumeX, kResumeY);  // twice before its firing: spent
  EXPECT_EQ(g()[var::SHOOTER], shots + 1) << "each press on resume gives a shot";
  steps(60);
  EXPECT_EQ(count("o_play"), 1);
  EXPECT_TRUE(levelFrozen());
  tap(690, 150);  // restart
  steps(20);
  EXPECT_EQ(events(Event::Kind::Room).size(), 2u);
  EXPECT_EQ(overlayCount(), 0);
  EXPECT_EQ(g()[var::SHOOTER], lvl_->ammunition);
}

}  // namespace
}  // namespace skyshot::test

// SPDX-License-Identifier: MIT
// The start of a level room: six ticks of loading behind the rectangle ad,
// then the start button wakes the room.
#include <algorithm>
#include <set>
#include <string>

#include "game_fixture.h"
#include "game/level/catalogue.h"
#include "game/level/clock_gun.h"
#include "game/level/level_start.h"
#include "game/buttons.h"

namespace skyshot::test {
namespace {

class LevelStartTest : public GameFixture {
 protected:
  std::multiset<std::string> activeObjects() const {
    std::multiset<std::string> out;
    game_.world().forEachInstance([&](const Instance& in) {
      if (in.active()) out.insert(std::string(in.object()));
    });
    return out;
  }
  bool allActive() const {
    bool all = true;
    game_.world().forEachInstance([&](const Instance& in) { all = all && in.active(); });
    return all;
  }
  /// Ad events for one slot from the given frame on, as "show x y" / "hide".
  std::vector<std::string> adEvents(int slot, uint64_t from = 0) const {
    std::vector<std::string> out;
    for (const Event& e : recorder_.events()) {
      if (e.frame < from || e.id != slot) continue;
      if (e.kind == Event::Kind::AdShow)
        out.push_back("show " + std::to_string(static_cast<int>(e.x)) + " " +
                      std::to_string(static_cast<int>(e.y)));
      else if (e.kind == Event::Kind::AdHide)
        out.push_back("hide@" + std::to_string(e.frame - from));
    }
    return out;
  }
  int soundsIn(uint64_t frame, int id) const {
    int n = 0;
    for (const Event& e : recorder_.events())
      n += e.kind == Event::Kind::Sound && e.frame == frame && e.id == id;
    return n;
  }
};

TEST_F(LevelStartTest, EveryLevelRoomLoadsForSixTicksThenOffersTheStartButton) {
  for (const LevelRecord& level : levels()) {
    SCOPED_TRACE(std::string(level.room));
    start(level.room);
    const uint64_t f0 = w().frame();
    // The room is complete and frozen but for the rectangle ad and the loading.
    for (const char* object :
         {"o_btn_start", "o_MRect", "o_mini_taimer", "o_pause", "o_win_bg", "o_next_lvl",
          "o_lose_restart", "o_win_lvls", "o_star3", "o_star", "o_star2", "o_lose_bg",
          "o_real_restart", "o_lose_lvls", "o_lose_menu"})
      EXPECT_EQ(count(object), 1) << object;
    EXPECT_EQ(count(level.clock), 1);
    EXPECT_EQ(count(level.gun), 1);
    EXPECT_EQ(activeObjects(), (std::multiset<std::string>{"o_MRect", "o_mini_taimer"}));
    EXPECT_EQ(g()[var::TIMER], level.time);
    EXPECT_EQ(g()[var::SHOOTER], level.ammunition);
    EXPECT_EQ(g()[var::MINI_TIMER], 6);

    steps(1);
    EXPECT_EQ(texts(), std::vector<std::string>{"LOADING..."});  // no HUD while loading
    const DrawCmd& loading = game().picture().commands().front();
    EXPECT_EQ(loading.font(game().picture()), "Timer");
    EXPECT_EQ(loading.color, kWhite);
    EXPECT_DOUBLE_EQ(loading.x, 400);
    EXPECT_DOUBLE_EQ(loading.y, 420);

    steps(178);  // frame 179
    EXPECT_EQ(g()[var::MINI_TIMER], 1);
    EXPECT_FALSE(find("o_btn_start")->active());
    EXPECT_EQ(count("o_mini_taimer"), 1);

    steps(1);  // frame 180: the last loading tick
    EXPECT_EQ(g()[var::MINI_TIMER], 0);
    EXPECT_EQ(count("o_mini_taimer"), 0);
    EXPECT_EQ(activeObjects(), (std::multiset<std::string>{"o_btn_start"}));
    EXPECT_EQ(adEvents(1, f0 + 1), (std::vector<std::string>{"hide@179"}));
    EXPECT_TRUE(texts().empty());
  }
}

TEST_F(LevelStartTest, RectangleAdShowsFromTheStartUntilTheLoadingHidesIt) {
  start("lvl5");
  // The start button's creation hides slot 1 before the rectangle ad shows it.
  EXPECT_EQ(adEvents(1), (std::vector<std::string>{"hide@0", "show 300 0"}));
  EXPECT_EQ(g()[var::baner], 0);
  steps(119);
  EXPECT_EQ(count("o_MRect"), 1);
  steps(1);
  EXPECT_EQ(count("o_MRect"), 0);
  EXPECT_EQ(g()[var::baner], 1);
  steps(59);
  EXPECT_EQ(adEvents(1).size(), 2u) << "the ad stays after its object has gone";
  steps(1);
  EXPECT_EQ(adEvents(1).back(), "hide@180");
}

TEST(LevelStartDisplay, RectangleAdLeftEdgeSits180PixelsLeftOfTheDisplaysMiddle) {
  Recorder recorder(1280);
  MemoryIniStore store;
  Game game(recorder.platform(store, "/save"), 1);
  ASSERT_TRUE(game.start("lvl1"));
  const Event* shown = nullptr;
  for (const Event& e : recorder.events())
    if (e.kind == Event::Kind::AdShow) shown = &e;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->id, 1);
  EXPECT_DOUBLE_EQ(shown->x, 1280 / 2 - 180);
  EXPECT_DOUBLE_EQ(shown->y, 0);
}

TEST_F(LevelStartTest, StartPressWakesTheRoomCostsNoShotAndTheClockTicks30FramesLater) {
  const LevelRecord& lvl = level(2);
  start(lvl.room);
  steps(180);
  tap(kStartButtonX, kStartButtonY);  // frame 181
  const uint64_t pressed = w().frame();
  EXPECT_TRUE(allActive());
  EXPECT_EQ(g()[var::SHOOTER], lvl.ammunition);
  EXPECT_EQ(soundsIn(pressed, kClickSound), 1);
  EXPECT_EQ(soundsIn(pressed, kShotSound), 0);
  EXPECT_EQ(texts().size(), 3u) << "the HUD draws once the clock is awake";
  EXPECT_EQ(adEvents(1, pressed), (std::vector<std::string>{"hide@0"}));

  // The start button's countdown had 15 frames left when the room froze: it
  // fires 15 frames after the thaw at frame 180 and removes the button.
  steps(13);  // frame 194
  EXPECT_EQ(count("o_btn_start"), 1);
  steps(1);  // frame 195
  EXPECT_EQ(count("o_btn_start"), 0);

  steps(15);  // frame 210, 29 frames after the press
  EXPECT_EQ(g()[var::TIMER], lvl.time);
  steps(1);
  EXPECT_EQ(g()[var::TIMER], lvl.time - 1);
  steps(kTickFrames);
  EXPECT_EQ(g()[var::TIMER], lvl.time - 2);
}

TEST_F(LevelStartTest, StartButtonPressedTwiceStaysAndLaterPressesCostShots) {
  const LevelRecord& lvl = level(1);
  start(lvl.room);
  steps(180);
  tap(kStartButtonX, kStartButtonY);
  EXPECT_EQ(g()[var::SHOOTER], lvl.ammunition);
  tap(kStartButtonX, kStartButtonY);  // the gun is awake now: this one is a shot
  EXPECT_EQ(g()[var::SHOOTER], lvl.ammunition - 1);
  steps(60);
  ASSERT_EQ(count("o_btn_start"), 1);
  EXPECT_TRUE(find("o_btn_start")->active());
  EXPECT_TRUE(allActive());
}

}  // namespace
}  // namespace skyshot::test

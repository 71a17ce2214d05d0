// SPDX-License-Identifier: MIT
// The whole game through its real buttons: from the main menu into every
// level and back, and a won level opening the next one on its level select,
// in the game and replayed through skyshot-sim.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/ini_codec.h"
#include "game/flyers/flyer_kinds.h"
#include "game_fixture.h"
#include "game/level/catalogue.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

const char* const kLocationButton[] = {"o_play_mountains", "o_play_tropics", "o_play_city",
                                       "o_play_desert"};

class FlowTest : public GameFixture {
 protected:
  struct Tap {
    uint64_t frame;  // the frame that delivers it
    double x, y;
  };

  /// Taps at the object's first active instance, as a player would.
  void tapOn(std::string_view object) {
    const Instance* in = named::firstActive(w(), object);
    ASSERT_NE(in, nullptr) << object << " in " << w().roomName();
    tapAt(in->x, in->y);
  }
  void tapAt(double x, double y) {
    taps_.push_back({w().frame() + 1, x, y});
    tap(x, y);
  }
  /// Runs frames until done() holds; false after limit frames.
  bool waitFor(const std::function<bool()>& done, int limit) {
    for (int n = 0; n < limit; ++n) {
      if (done()) return true;
      steps(1);
    }
    return done();
  }
  bool waitForRoom(std::string_view room, int limit = 25) {
    return waitFor([&] { return w().roomName() == room; }, limit);
  }
  bool waitForActive(std::string_view object, int limit) {
    return waitFor([&] { return named::firstActive(w(), object) != nullptr; }, limit);
  }
  /// The start button thaws the panels' pieces with the rest of the level;
  /// they come into view when the judgement raises their flag.
  bool waitForFlag(const Number& flag, int limit) {
    return waitFor([&] { return flag == 1; }, limit);
  }

  /// Main menu, location select, level select, level: all by taps.
  void playIntoLevel(const LevelRecord& lv) {
    ASSERT_EQ(w().roomName(), "menu");
    tapOn("o_play_btn");
    ASSERT_TRUE(waitForRoom("seasons"));
    if (lv.location() == 4) tapOn("o_lvl_next_btn");
    tapOn(kLocationButton[lv.location() - 1]);
    ASSERT_TRUE(waitForRoom(lv.select));
    steps(1);
    tapOn(lv.button);  // an open level starts on the press
    ASSERT_EQ(w().roomName(), lv.room);
  }
  /// Waits out the loading countdown and presses the start button.
  void startPlay() {
    ASSERT_TRUE(waitForActive("o_btn_start", 260));
    tapOn("o_btn_start");
    ASSERT_TRUE(waitForActive("o_pause", 5));
  }
  /// Pauses the level and leaves it by one of the overlay's buttons.
  void leaveByPause(const char* button, const char* room) {
    tapOn("o_pause");
    ASSERT_TRUE(waitForActive("o_pause_menu", 2));
    tapOn(button);
    ASSERT_TRUE(waitForRoom(room));
  }
  /// Shoots birds (never planes) until the score reaches `goal`, then spends
  /// the rest of the ammunition on the empty sky so that the level ends.
  void shootUntil(Number goal, int limit) {
    for (int f = 0; f < limit && g()[var::SHOOTER] > 0 && g()[var::TIMER] > 0; ++f) {
      if (g()[var::BONUS] >= goal) {
        tapAt(480, 100);
        continue;
      }
      const Instance* target = nullptr;
      w().forEachInstance([&](const Instance& in) {
        if (target || !in.active()) return;
        const FlyerKind* k = findFlyerKind(in.object());
        if (!k || k->points <= 0 || in.x < 40 || in.x > 920) return;
        bool nearPlane = false;
        w().forEachInstance([&](const Instance& other) {
          const FlyerKind* o = findFlyerKind(other.object());
          if (o && o->points < 0 && World::hits(other, in.x, in.y)) nearPlane = true;
        });
        if (!nearPlane) target = &in;
      });
      if (target) {
        tapAt(target->x, target->y);
      } else {
        steps(1);
      }
    }
  }

  std::vector<Tap> taps_;
};

TEST_F(FlowTest, EveryLevelIsReachedFromTheMenuAndLeftAgain) {
  std::string keys = "[Scores]\n";
  for (int n = 2; n <= 16; ++n) keys += "lvl" + std::to_string(n) + "_lock=1\n";
  store().load("/save/scores.ini", keys);
  start("menu");
  for (const LevelRecord& lv : levels()) {
    SCOPED_TRACE(lv.room);
    playIntoLevel(lv);
    startPlay();
    // Pause, then leave: by turns to the menu and to the location select.
    if (lv.number % 2 == 1) {
      ASSERT_NO_FATAL_FAILURE(leaveByPause("o_pause_menu", "menu"));
    } else {
      ASSERT_NO_FATAL_FAILURE(leaveByPause("o_pause_seasons", "seasons"));
      tapOn("o_back_menu_btn");
      ASSERT_TRUE(waitForRoom("menu"));
    }
  }
}

TEST_F(FlowTest, LostLevelGoesBackToTheLocationSelect) {
  start("menu");
  playIntoLevel(level(1));
  startPlay();
  // No shot at all: the clock runs out with a score of 0.
  ASSERT_TRUE(waitForFlag(g()[var::lvlsOne1], 30 * 40));
  steps(2);
  tapOn("o_lose_lvls");
  ASSERT_TRUE(waitForRoom("seasons"));
  tapOn("o_play_mountains");
  ASSERT_TRUE(waitForRoom("mountains"));
  steps(2);
  EXPECT_EQ(count("o_lvl2_lock"), 1);
  const Instance* night = find("o_play_m_night");
  tapAt(night->x, night->y);
  EXPECT_EQ(w().roomName(), "mountains");
}

TEST_F(FlowTest, WinningLevelOneOpensLevelTwoOnTheMountains) {
  start("menu");
  playIntoLevel(level(1));
  startPlay();
  shootUntil(level(1).t3, 30 * 40);
  ASSERT_TRUE(waitForFlag(g()[var::lvlsOne], 30 * 40)) << "score " << g()[var::BONUS];
  EXPECT_GE(g()[var::BONUS], level(1).t1);
  steps(2);
  tapOn("o_win_lvls");
  ASSERT_TRUE(waitForRoom("seasons"));
  tapOn("o_play_mountains");
  ASSERT_TRUE(waitForRoom("mountains"));
  steps(2);

  EXPECT_EQ(count("o_lvl2_lock"), 0);
  EXPECT_EQ(count("o_lvl3_lock"), 1);
  for (const char* slot : {"stars", "stars2", "stars3"}) EXPECT_EQ(find(slot)->y, 360) << slot;
  EXPECT_EQ(find("stars4")->y > 540, true);
  const std::vector<std::string> shown = texts();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], std::to_string(g()[var::lvl_score3(1)]));
  EXPECT_GE(g()[var::lvl_score3(1)], level(1).t1);

  tapOn("o_play_m_night");
  EXPECT_EQ(w().roomName(), "lvl2");
}

TEST_F(FlowTest, WinningAnyLevelOpensTheNextOnItsLevelSelect) {
  start("menu");
  for (const LevelRecord& lv : levels()) {
    if (lv.number == 16) break;
    SCOPED_TRACE(lv.room);
    const LevelRecord& next = level(lv.number + 1);
    playIntoLevel(lv);
    startPlay();
    // The score a good player would have by now; then the shots run out.
    g()[var::BONUS] = lv.t2;
    shootUntil(0, 30 * 60);
    ASSERT_TRUE(waitForFlag(g()[var::lvlsOne], 30 * 60));
    steps(2);
    tapOn("o_win_lvls");
    ASSERT_TRUE(waitForRoom("seasons"));
    if (next.location() == 4) tapOn("o_lvl_next_btn");
    tapOn(kLocationButton[next.location() - 1]);
    ASSERT_TRUE(waitForRoom(next.select));
    steps(1);
    EXPECT_EQ(
        count("o_lvl" + std::to_string(next.number) + (next.number == 12 ? "_Lock" : "_lock")), 0);
    tapOn(next.button);
    ASSERT_EQ(w().roomName(), next.room);
    startPlay();
    ASSERT_NO_FATAL_FAILURE(leaveByPause("o_pause_menu", "menu"));
  }
}

TEST_F(FlowTest, NextLevelButtonOfAWonLevelStartsTheNextLevel) {
  start("menu");
  playIntoLevel(level(1));
  startPlay();
  shootUntil(level(1).t1, 30 * 40);
  ASSERT_TRUE(waitForFlag(g()[var::nexnOne], 30 * 40)) << "score " << g()[var::BONUS];
  steps(2);
  tapOn("o_next_lvl");
  ASSERT_TRUE(waitForRoom("lvl2"));
}

// The same play, replayed tap for tap by skyshot-sim from its own start in
// the menu with a fresh save directory: it ends on the mountains with level
// 2 open, and the progress file on disk says so.
TEST_F(FlowTest, SimPlaysFromTheMenuToAWonLevelOneAndAnOpenLevelTwo) {
  start("menu");
  playIntoLevel(level(1));
  startPlay();
  shootUntil(level(1).t2, 30 * 40);
  ASSERT_TRUE(waitForFlag(g()[var::lvlsOne], 30 * 40));
  const Number score = g()[var::BONUS];
  steps(2);
  tapOn("o_win_lvls");
  ASSERT_TRUE(waitForRoom("seasons"));
  tapOn("o_play_mountains");
  ASSERT_TRUE(waitForRoom("mountains"));
  steps(2);
  const uint64_t end = w().frame();

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skyshot-flow-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "play.txt";
  {
    std::ofstream out(script);
    uint64_t frame = 0;
    char line[96];
    for (const Tap& t : taps_) {
      if (t.frame - 1 > frame) out << "step " << (t.frame - 1 - frame) << "\n";
      std::snprintf(line, sizeof line, "tap %.17g %.17g\nstep\n", t.x, t.y);
      out << line;
      frame = t.frame;
    }
    if (end > frame) out << "step " << (end - frame) << "\n";
    out << "state\n";
  }
  const std::string command = std::string(SKYSHOT_SIM_PATH) + " --seed 1 --save-dir " +
                              dir.string() + " --script " + script.string();
  std::string output;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
  }
  std::ifstream saved(dir / "scores.ini");
  std::stringstream file;
  file << saved.rdbuf();
  std::filesystem::remove_all(dir);

  EXPECT_NE(output.find("\"frame\": " + std::to_string(end)), std::string::npos);
  EXPECT_NE(output.find("\"room\": \"mountains\""), std::string::npos) << output.substr(0, 200);
  // Level 2's icon is gone, level 3's stays.
  EXPECT_EQ(output.find("\"object\": \"o_lvl2_lock\""), std::string::npos);
  EXPECT_NE(output.find("\"object\": \"o_lvl3_lock\""), std::string::npos);
  // The file holds what the win earned, and nothing more: level 2 open, the
  // stars up to the score, the score as the best.
  const ini::Document written = ini::parse(file.str());
  const auto value = [&](std::string_view key) {
    const std::string* v = ini::find(written, "Scores", key);
    return v ? *v : std::string("(none)");
  };
  EXPECT_EQ(value("lvl2_lock"), "1") << file.str();
  EXPECT_EQ(value("star1"), "1") << file.str();
  EXPECT_EQ(value("star2"), "1") << file.str();
  EXPECT_EQ(value("star3"), score >= level(1).t3 ? "1" : "(none)") << file.str();
  EXPECT_EQ(value("lvl1_score"), std::to_string(score)) << file.str();
  EXPECT_EQ(value("lvl3_lock"), "(none)") << file.str();
}

}  // namespace
}  // namespace skyshot::test

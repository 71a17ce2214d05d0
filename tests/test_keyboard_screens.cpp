// SPDX-License-Identifier: MIT
// The keyboard on every screen: where Tab stops (the main action first, no
// stop on a panel's background, a star or a locked level), where Esc and the
// gamepad's B lead, what R restarts; then the session's own keys: "Quit?" on
// the desktop's main menu, the controls overlay, a locked level's sign, the
// focus ring, and the crosshair drawn between game frames.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frontend/focus.h"
#include "frontend/session.h"
#include "frontend/texts.h"
#include "game/level/catalogue.h"
#include "game/level/level_start.h"
#include "controls_fixture.h"
#include "session_fixture.h"

namespace skyshot::test {
namespace {

constexpr double kSkyX = 20, kSkyY = 530;  // a spot of sky with no button

class KeyboardTest : public ControlsFixture {
 protected:
  /// The objects of the screen's Tab stops, in their order.
  std::vector<std::string> stopObjects() {
    std::vector<std::string> out;
    for (const ButtonSpot& s : tabStops(game().buttons()))
      game().world().forEachInstance([&](const Instance& in) {
        if (in.serial() == s.id) out.push_back(std::string(in.object()));
      });
    return out;
  }
  /// Level 1 ended by its last shot with this score: a panel stands.
  void endLevelWith(Number score) {
    playLevel();
    g()[var::BONUS] = score;
    g()[var::SHOOTER] = 1;
    tap(kSkyX, kSkyY);
    frame(1);
  }

  enum class Screen { Menu, About, Seasons, SeasonsPage2, Tropics, Mountains, Play, Pause, Won, Lost };
  /// Brings a screen up as a player meets it.
  void open(Screen screen) {
    switch (screen) {
      case Screen::Menu: start("menu"); frame(1); break;
      case Screen::About: start("menu"); frame(1); tapOn("o_about_btn"); break;
      case Screen::Seasons: start("seasons"); frame(1); break;
      case Screen::SeasonsPage2: start("seasons"); frame(1); tapOn("o_lvl_next_btn"); break;
      case Screen::Tropics: start("tropics"); frame(1); break;
      case Screen::Mountains: start("mountains"); frame(1); break;
      case Screen::Play: playLevel(); frame(30); break;
      case Screen::Pause: playLevel(); key(Key::P); frame(40); break;
      case Screen::Won: endLevelWith(level(1).t3); frame(30); break;
      case Screen::Lost: endLevelWith(0); frame(30); break;
    }
  }
};

TEST_F(KeyboardTest, TabStopsOnWhatActsMainActionFirst) {
  struct Case {
    const char* what;
    Screen screen;
    std::string first;               // the first stop
    std::vector<std::string> never;  // objects that are no stop
    size_t stops;                    // how many (0: not counted)
  };
  const Case cases[] = {
      // Before the won level opens the next one (the store outlives the cases).
      {"level select", Screen::Mountains, "o_play_m_day",
       {"o_play_m_night", "o_play_m_sunset", "o_play_m_dawn"}, 2},
      {"menu", Screen::Menu, "o_play_btn", {}, 0},
      {"pause", Screen::Pause, "o_play", {"o_bg_pause", "o_pause_score"}, 4},
      {"win panel", Screen::Won, "o_next_lvl", {"o_win_bg", "o_star", "o_star2", "o_star3"}, 3},
      {"lose panel", Screen::Lost, "o_real_restart", {"o_lose_bg"}, 3},
      {"location select", Screen::Seasons, "o_play_mountains", {"o_go_menu"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.screen);
    const std::vector<std::string> stops = stopObjects();
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.front(), c.first);
    for (const std::string& dead : c.never)
      EXPECT_EQ(std::count(stops.begin(), stops.end(), dead), 0) << dead << " is a stop";
    if (c.stops) {
      EXPECT_EQ(stops.size(), c.stops);
    }
  }
}

TEST_F(KeyboardTest, EscAndBGoWhereTheBackButtonLeads) {
  struct Case {
    const char* what;
    Screen screen;
    bool pad;               // the gamepad's B instead of Esc
    const char* room;       // where it leads
    const char* shown;      // an object active there
  };
  const Case cases[] = {
      {"location select -> menu", Screen::Seasons, false, "menu", "o_play_btn"},
      {"level select -> locations", Screen::Tropics, true, "seasons", "o_play_mountains"},
      {"About closes", Screen::About, false, "menu", "o_play_btn"},
      {"second page -> first page", Screen::SeasonsPage2, true, "seasons", "o_play_mountains"},
  };
  auto arrived = [&](const Case& c) { return inRoom(c.room) && activeCount(c.shown) >= 1; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.screen);
    ASSERT_FALSE(arrived(c));
    if (c.pad) {
      controls_.pad(PadButton::B, true);
      controls_.pad(PadButton::B, false);
    } else {
      key(Key::Escape);
    }
    frame(25);  // a delayed way back acts within 20 frames
    EXPECT_TRUE(arrived(c));
  }
}

TEST_F(KeyboardTest, RRestartsTheLevelFromPlayPauseAndThePanels) {
  struct Case {
    const char* what;
    Screen screen;
    bool pad;  // the gamepad's Y
  };
  const Case cases[] = {
      {"play", Screen::Play, false},
      {"pause", Screen::Pause, true},
      {"win panel", Screen::Won, false},
      {"lose panel", Screen::Lost, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.screen);
    ASSERT_TRUE(inRoom("lvl1"));
    const Number shotsBefore = g()[var::SHOOTER];
    if (c.pad) {
      controls_.pad(PadButton::Y, true);
      controls_.pad(PadButton::Y, false);
    } else {
      key(Key::R);
    }
    frame(25);
    EXPECT_TRUE(inRoom("lvl1"));
    EXPECT_EQ(count("o_btn_start"), 1) << "the level starts over, at its start button";
    EXPECT_EQ(g()[var::SHOOTER], level(1).ammunition) << "with its ammunition anew (was "
                                                      << shotsBefore << ")";
  }
  start("menu");
  frame(1);
  key(Key::R);
  frame(5);
  EXPECT_TRUE(inRoom("menu")) << "R outside a level does nothing";
}

// ---- the session's keys ----

constexpr SessionDef kDesktopQuits{.asksToQuit = true};

class SessionKeysTest : public SessionFixture {
 protected:
  void key(Key k) {
    s().key(k, true);
    s().key(k, false);
  }
  bool hasText(std::string_view text) {
    for (const OverlayMark& m : s().overlay())
      if (m.kind == OverlayMark::Kind::Text && m.text == text) return true;
    return false;
  }
};

TEST_F(SessionKeysTest, EscOnTheMainMenuAsksQuitAndTheAnswerCounts) {
  begin(kDesktopQuits);
  after(0.1);
  key(Key::Escape);
  EXPECT_TRUE(s().quitAsked());
  EXPECT_TRUE(hasText("Quit?"));
  EXPECT_EQ(after(1), 0) << "no frame runs under the question";
  key(Key::Escape);
  EXPECT_FALSE(s().quitAsked());
  EXPECT_FALSE(s().quitChosen()) << "Esc says no";
  after(0);  // the clock starts again
  EXPECT_GT(after(0.1), 0);
  s().pad(PadButton::B, true);
  EXPECT_TRUE(s().quitAsked());
  s().pad(PadButton::A, true);
  EXPECT_TRUE(s().quitChosen()) << "A says yes";
  // Elsewhere, and on the browser, Esc asks nothing.
  begin(kDesktopQuits);
  key(Key::Tab);  // PLAY
  key(Key::Enter);
  for (int i = 0; i < 25; ++i) after(1.0 / 30);
  ASSERT_TRUE(inRoom("seasons"));
  key(Key::Escape);
  EXPECT_FALSE(s().quitAsked());
  begin({});
  key(Key::Escape);
  EXPECT_FALSE(s().quitAsked());
}

TEST_F(SessionKeysTest, F1ShowsTheControlsAndNoFrameRunsUnderThem) {
  begin({});
  after(0.1);
  key(Key::F1);
  EXPECT_TRUE(s().helpShown());
  for (const skyshot::texts::KeyRow& row : skyshot::texts::kKeyRows) {
    const bool desktopOnly = row.shells == skyshot::texts::KeyShells::Desktop;
    EXPECT_EQ(hasText(row.does), !desktopOnly) << row.does << ": the browser's rows";
  }
  EXPECT_EQ(after(1), 0);
  key(Key::Space);  // taken by the overlay, no shot, no press
  key(Key::Question);
  EXPECT_FALSE(s().helpShown());
  after(0);
  EXPECT_GT(after(0.1), 0);
  key(Key::F1);
  key(Key::Escape);
  EXPECT_FALSE(s().helpShown()) << "Esc closes the controls";
  EXPECT_TRUE(inRoom("menu")) << "and does nothing else";
}

TEST_F(SessionKeysTest, TheFocusedButtonHasARingAndALockedLevelSaysSo) {
  begin({});
  ASSERT_TRUE(game().start("mountains"));
  after(0.1);
  EXPECT_TRUE(s().overlay().empty()) << "no focus before the keyboard is used";
  key(Key::Tab);  // level 1, the first open level
  const std::vector<OverlayMark> ring = s().overlay();
  ASSERT_FALSE(ring.empty());
  const Instance* day = find("o_play_m_day");
  ASSERT_NE(day, nullptr);
  for (const OverlayMark& m : ring) {
    // Every bar of the ring lies around the button, not over its middle.
    EXPECT_FALSE(m.x < day->x && m.x + m.w > day->x && m.y < day->y && m.y + m.h > day->y);
  }
  EXPECT_FALSE(s().drawnAim().shown) << "the ring, not the crosshair, marks a focused button";
  EXPECT_FALSE(hasText(skyshot::texts::kLockedLevel));
  // A tap on a locked level: its sign shows for a while.
  const Instance* night = find("o_play_m_night");
  ASSERT_NE(night, nullptr);
  s().pointerDown(night->x, night->y);
  s().pointerUp(night->x, night->y);
  EXPECT_TRUE(hasText(skyshot::texts::kLockedLevel));
  for (int i = 0; i < 60; ++i) after(1.0 / 30);
  EXPECT_FALSE(hasText(skyshot::texts::kLockedLevel)) << "the sign goes again";
}

TEST_F(SessionKeysTest, TheCrosshairIsDrawnBetweenGameFrames) {
  begin({});
  after(0.1);
  s().key(Key::Right, true);
  after(1.0 / 30);
  after(1.0 / 30);  // the aim moves a frame's step
  const double from = s().drawnAim().x;
  after(1.0 / 30);  // one more frame: the aim moves on
  const double to = s().aim().x;
  ASSERT_GT(to, from);
  now_ += 1.0 / 60;  // half way to the next frame
  s().advance(now_);
  EXPECT_TRUE(s().inMotion());
  const double half = s().drawnAim().x;
  EXPECT_GT(half, from);
  EXPECT_LT(half, s().aim().x) << "drawn short of where the next frame puts it";
  s().key(Key::Right, false);
}

TEST_F(SessionKeysTest, GTogglesTheGuardWithANotice) {
  begin({});
  after(0.1);
  EXPECT_TRUE(s().guardOn()) << "on by default";
  key(Key::G);
  EXPECT_FALSE(s().guardOn());
  EXPECT_TRUE(hasText(skyshot::texts::kGuardOff));
  key(Key::G);
  EXPECT_TRUE(s().guardOn());
  EXPECT_TRUE(hasText(skyshot::texts::kGuardOn));
}

TEST(OverlayTexts, AreMadeOfTheBrowserFontsCharacters) {
  // The browser keeps only the characters of assets/font_glyphs.txt in its fonts.
  std::ifstream in(std::string(SKYSHOT_SOURCE_DIR) + "/assets/font_glyphs.txt");
  std::set<char> glyphs;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') glyphs.insert(line.begin(), line.end());
  ASSERT_FALSE(glyphs.empty());
  for (bool desktop : {true, false})
    for (std::string_view notice : {skyshot::texts::kGuardOn, skyshot::texts::kGuardOff}) {
      const OverlayScene scene{.focus = RoomBox{100, 100, 50, 50},
                               .lockedSign = RoomBox{300, 100, 50, 50},
                               .notice = notice,
                               .quitAsked = true,
                               .helpShown = true,
                               .desktop = desktop};
      for (const OverlayMark& m : overlayMarks(scene))
        for (char c : m.text)
          EXPECT_TRUE(glyphs.count(c)) << "'" << c << "' of \"" << m.text << "\"";
    }
}

}  // namespace
}  // namespace skyshot::test

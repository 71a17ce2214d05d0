// SPDX-License-Identifier: MIT
// Playing without a mouse, on a real game: the aim that keys, the d-pad and
// the stick move frame by frame, Shift's fine aim, the stick's dead zone, Tab
// from button to button in reading order, the trigger as a press at the aim
// (one shot, the same hit as a tap there), and the pause keys both ways; then
// how the session lets these in around its veils.
#include <cmath>
#include <string>
#include <vector>

#include "frontend/controls.h"
#include "frontend/focus.h"
#include "game/level/level_start.h"
#include "controls_fixture.h"
#include "game_fixture.h"
#include "session_fixture.h"

namespace skyshot::test {
namespace {

constexpr AimSpeeds kSpeeds{};
constexpr double kCentreX = kRoomWidth / 2.0, kCentreY = kRoomHeight / 2.0;

class ControlsTest : public ControlsFixture {
 protected:
  /// Moves the aim with a held key until it stands within a frame's step of x.
  void aimAtX(double x) {
    const Key k = x > aim().x ? Key::Right : Key::Left;
    controls_.key(Key::Shift, true);
    controls_.key(k, true);
    for (int i = 0; i < 2000 && std::fabs(aim().x - x) > 1; ++i) controls_.advance();
    controls_.key(k, false);
    controls_.key(Key::Shift, false);
  }
};

TEST_F(ControlsTest, AHeldDirectionMovesTheAimSteadilyThatWay) {
  struct Case {
    const char* what;
    Key key;  // or the d-pad when pad is set
    bool pad;
    PadButton button;
    double dx, dy;
  };
  const Case cases[] = {
      {"right arrow", Key::Right, false, {}, 1, 0}, {"left arrow", Key::Left, false, {}, -1, 0},
      {"up arrow", Key::Up, false, {}, 0, -1},      {"down arrow", Key::Down, false, {}, 0, 1},
      {"D", Key::D, false, {}, 1, 0},               {"A", Key::A, false, {}, -1, 0},
      {"W", Key::W, false, {}, 0, -1},              {"S", Key::S, false, {}, 0, 1},
      {"d-pad right", {}, true, PadButton::DpRight, 1, 0},
      {"d-pad up", {}, true, PadButton::DpUp, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Controls controls(game());
    if (c.pad)
      controls.pad(c.button, true);
    else
      controls.key(c.key, true);
    EXPECT_TRUE(controls.aim().shown);
    double lastStep = 0, x = kCentreX, y = kCentreY;
    for (int f = 1; f <= 6; ++f) {
      ASSERT_TRUE(controls.advance());
      const double stepX = controls.aim().x - x, stepY = controls.aim().y - y;
      const double stepLen = std::hypot(stepX, stepY);
      EXPECT_DOUBLE_EQ(stepX, c.dx * stepLen) << "frame " << f;
      EXPECT_DOUBLE_EQ(stepY, c.dy * stepLen) << "frame " << f;
      // From a precise start, a little faster each frame.
      if (f == 1) {
        EXPECT_DOUBLE_EQ(stepLen, kSpeeds.keyStart);
      }
      EXPECT_GT(stepLen, lastStep);
      lastStep = stepLen;
      x = controls.aim().x;
      y = controls.aim().y;
    }
    if (c.pad)
      controls.pad(c.button, false);
    else
      controls.key(c.key, false);
    EXPECT_FALSE(controls.advance()) << "it stops when let go";
  }
}

TEST_F(ControlsTest, AHeldKeyReachesTopSpeedAndStopsAtTheRoomsEdge) {
  controls_.key(Key::Right, true);
  double last = aim().x, fastest = 0;
  for (int f = 0; f < 60; ++f) {
    controls_.advance();
    fastest = std::max(fastest, aim().x - last);
    last = aim().x;
  }
  EXPECT_DOUBLE_EQ(fastest, kSpeeds.keyMax);
  EXPECT_GT(kSpeeds.keyMax, 25) << "faster than the fastest flyer (the hummingbird, 25 a frame)";
  EXPECT_EQ(aim().x, kRoomWidth - 1) << "held inside the room";
}

TEST_F(ControlsTest, ShiftSlowsKeysAndStickForFineAim) {
  for (bool stick : {false, true}) {
    SCOPED_TRACE(stick ? "stick" : "key");
    double travelled[2];
    for (bool fine : {false, true}) {
      Controls controls(game());
      controls.key(Key::Shift, fine);
      if (stick)
        controls.stick(PadAxis::LeftX, 1);
      else
        controls.key(Key::Right, true);
      for (int f = 0; f < 5; ++f) controls.advance();
      travelled[fine] = controls.aim().x - kCentreX;
    }
    EXPECT_GT(travelled[0], 0);
    EXPECT_DOUBLE_EQ(travelled[1], travelled[0] * kSpeeds.fine);
  }
}

TEST_F(ControlsTest, TheStickMovesInProportionPastItsDeadZone) {
  struct Case {
    double x, y;
    double expected;  // pixels moved in a frame
  };
  const double dz = kSpeeds.deadZone;
  const Case cases[] = {
      {0.1, 0, 0},                                   // resting drift
      {dz, 0, 0},                                    // the edge of the dead zone
      {-0.14, 0.14, 0},                              // drift on both axes, still inside
      {0.6, 0, kSpeeds.stickMax * (0.6 - dz) / (1 - dz)},
      {0, -1, kSpeeds.stickMax},                     // full deflection
      {0.6, 0.8, kSpeeds.stickMax},                  // full deflection on a diagonal
      {1, 1, kSpeeds.stickMax},                      // a square stick's corner is no faster
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    Controls controls(game());
    controls.stick(PadAxis::LeftX, c.x);
    controls.stick(PadAxis::LeftY, c.y);
    EXPECT_EQ(controls.aim().shown, c.expected > 0) << "drift shows no crosshair";
    controls.advance();
    const double dx = controls.aim().x - kCentreX, dy = controls.aim().y - kCentreY;
    EXPECT_NEAR(std::hypot(dx, dy), c.expected, 1e-9);
    if (c.expected > 0) {
      EXPECT_NEAR(std::atan2(dy, dx), std::atan2(c.y, c.x), 1e-9) << "its way";
    }
  }
  EXPECT_GE(kSpeeds.stickMax * 30, kRoomWidth) << "across the room in about a second";
}

TEST_F(ControlsTest, ButtonsComeInReadingOrder) {
  start("menu");
  steps(1);
  const std::vector<ButtonSpot> spots = game().buttons();
  ASSERT_GE(spots.size(), 5u);
  // Reading order: a row lies below the one before it; left to right in a row.
  for (size_t i = 1; i < spots.size(); ++i) {
    const bool sameRow = std::fabs(spots[i].y - spots[i - 1].y) < 40;
    if (sameRow)
      EXPECT_GT(spots[i].x, spots[i - 1].x) << i;
    else
      EXPECT_GT(spots[i].y, spots[i - 1].y) << i;
  }
}

// The aim stands on this button.
bool on(const AimPoint& aim, const ButtonSpot& b) { return aim.x == b.x && aim.y == b.y; }

TEST_F(ControlsTest, TabWalksTheStopsMainActionFirstAndRoundTheEnd) {
  start("menu");
  steps(1);
  const std::vector<ButtonSpot> stops = tabStops(game().buttons());
  ASSERT_GE(stops.size(), 5u);
  const Instance* play = named::firstActive(w(), "o_play_btn");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(stops.front().x, play->x) << "PLAY is the first stop";
  EXPECT_EQ(stops.front().y, play->y);
  std::vector<ButtonSpot> visited;
  for (size_t i = 0; i < stops.size() + 1; ++i) {
    controls_.key(Key::Tab, true);
    controls_.key(Key::Tab, false);
    visited.push_back({.x = aim().x, .y = aim().y});
  }
  for (size_t i = 0; i < stops.size(); ++i) EXPECT_TRUE(visited[i].samePlace(stops[i])) << i;
  EXPECT_TRUE(visited.back().samePlace(stops.front())) << "round the end";
  // Shift+Tab and the left shoulder go back; the right shoulder forward.
  controls_.key(Key::Shift, true);
  controls_.key(Key::Tab, true);
  EXPECT_TRUE(on(aim(), stops.back()));
  controls_.key(Key::Shift, false);
  controls_.pad(PadButton::LeftShoulder, true);
  EXPECT_TRUE(on(aim(), stops[stops.size() - 2]));
  controls_.pad(PadButton::RightShoulder, true);
  EXPECT_TRUE(on(aim(), stops.back()));
}

TEST_F(ControlsTest, TabVisitsOnlyTheButtonsThatTakePresses) {
  playLevel();
  ASSERT_EQ(tabStops(game().buttons()).size(), 1u)
      << "in play only the pause button; flyers are no buttons";
  game().pressPauseButton();
  steps(40);
  // The overlay's four buttons, resume first; the frozen level's none.
  const std::vector<ButtonSpot> stops = tabStops(game().buttons());
  ASSERT_EQ(stops.size(), 4u);
  EXPECT_TRUE(on({.x = named::firstActive(w(), "o_play")->x,
                  .y = named::firstActive(w(), "o_play")->y},
                 stops.front()))
      << "resume is the first stop";
  for (const ButtonSpot& s : stops) {
    bool overlay = false;
    for (const char* piece : {"o_play", "o_pause_restart", "o_pause_menu", "o_pause_seasons"}) {
      const Instance* in = named::firstActive(w(), piece);
      if (in && in->x == s.x && in->y == s.y) overlay = true;
    }
    EXPECT_TRUE(overlay) << s.x << ", " << s.y;
  }
}

TEST_F(ControlsTest, TheTriggerIsOneShotThatHitsWhatATapThereWouldHit) {
  // The same bird under the aim and under a tap: the same kill, the same score.
  struct Outcome {
    Number bonus, shooter;
    int birds;
  };
  auto shoot = [&](bool withTrigger) {
    playLevel();
    aimAtX(300);
    const double x = aim().x, y = aim().y;
    named::create(w(), "o_orel", x, y);  // an eagle right where the aim stands
    if (withTrigger) {
      controls_.key(Key::Space, true);
      for (int f = 0; f < 5; ++f) frame();  // held for several frames: still one press
      controls_.key(Key::Space, false);
      frame();
    } else {
      game().press(x, y);
      steps(5);
      game().release(x, y);
      steps(1);
    }
    return Outcome{g()[var::BONUS], g()[var::SHOOTER], count("o_orel")};
  };
  const Outcome tapped = shoot(false);
  const Outcome triggered = shoot(true);
  EXPECT_EQ(tapped.shooter, 19) << "a tap is one shot";
  EXPECT_GT(tapped.bonus, 0) << "the tap killed the eagle";
  EXPECT_EQ(tapped.birds, 0);
  EXPECT_EQ(triggered.shooter, tapped.shooter) << "the trigger is exactly one shot";
  EXPECT_EQ(triggered.bonus, tapped.bonus);
  EXPECT_EQ(triggered.birds, tapped.birds);
}

TEST_F(ControlsTest, EachTriggerIsAPressOfItsOwn) {
  playLevel();
  controls_.key(Key::Space, true);
  controls_.key(Key::Space, true);  // a second down without an up is no second press
  controls_.pad(PadButton::A, true);
  controls_.pad(PadButton::RightTrigger, true);
  controls_.key(Key::Enter, false);  // an up without its down is no release
  frame();
  EXPECT_EQ(g()[var::SHOOTER], 17) << "Space, A and the right trigger: three presses";
  controls_.key(Key::Z, true);
  controls_.key(Key::Z, false);
  frame();
  EXPECT_EQ(g()[var::SHOOTER], 16);
}

TEST_F(ControlsTest, PauseKeysPauseAndResumeAndDoNothingWithoutTheirButtons) {
  struct Case {
    const char* what;
    bool pad;
    Key key;
    PadButton button;
  };
  for (const Case& c : {Case{"Esc", false, Key::Escape, {}}, Case{"P", false, Key::P, {}},
                        Case{"Start", true, {}, PadButton::Start}, Case{"B", true, {}, PadButton::B}}) {
    SCOPED_TRACE(c.what);
    auto press = [&] {
      if (c.pad) {
        controls_.pad(c.button, true);
        controls_.pad(c.button, false);
      } else {
        controls_.key(c.key, true);
        controls_.key(c.key, false);
      }
    };
    playLevel();
    press();
    frame(40);
    EXPECT_EQ(count("o_bg_pause"), 1) << "paused";
    EXPECT_EQ(g()[var::SHOOTER], 19) << "the pause press is a shot, as a tap on the button is";
    press();
    frame(40);
    EXPECT_EQ(count("o_bg_pause"), 0) << "resumed";
    EXPECT_EQ(g()[var::SHOOTER], 20) << "and the shot given back";
    EXPECT_NE(named::firstActive(w(), "o_pause"), nullptr) << "a new pause button waits";
    EXPECT_FALSE(aim().shown) << "the pause keys do not show the crosshair";

    start("menu");
    steps(1);
    const size_t sounds = events(Event::Kind::Sound).size();
    press();
    frame(30);
    EXPECT_TRUE(inRoom("menu"));
    EXPECT_EQ(events(Event::Kind::Sound).size(), sounds) << "nothing was pressed";
  }
}

// ---- the session around the controls ----

using SessionControlsTest = SessionFixture;

TEST_F(SessionControlsTest, TheAimMovesWithTheSessionsFramesAndIsPainted) {
  begin({});
  after(0);
  s().painted();
  s().key(Key::Right, true);
  EXPECT_TRUE(s().needsPaint()) << "the crosshair appeared";
  s().painted();
  EXPECT_EQ(after(1.0 / 30), 1);
  EXPECT_EQ(s().aim().x, kCentreX + kSpeeds.keyStart);
  s().key(Key::Right, false);
  after(1.0 / 30);
  s().painted();
  s().pointerMoved();
  EXPECT_FALSE(s().aim().shown) << "the mouse hides it";
  EXPECT_TRUE(s().needsPaint());
  s().key(Key::Down, true);
  s().pointerDown(10, 10);
  EXPECT_FALSE(s().aim().shown) << "so does a finger";
}

TEST_F(SessionControlsTest, AKeyLiftsTheDesktopsVeilAndIsNoShot) {
  begin({});
  start("lvl1");
  steps(180);
  game().press(kStartButtonX, kStartButtonY);
  game().release(kStartButtonX, kStartButtonY);
  steps(40);
  ASSERT_EQ(g()[var::SHOOTER], 20);
  s().away();
  s().back();
  ASSERT_TRUE(s().veil().up);
  s().key(Key::Space, true);
  EXPECT_FALSE(s().veil().up);
  s().key(Key::Space, false);
  after(0);
  after(2.0 / 30);
  EXPECT_EQ(g()[var::SHOOTER], 20) << "the key that lifted the veil shot nothing";
  s().key(Key::Space, true);
  after(1.0 / 30);
  EXPECT_EQ(g()[var::SHOOTER], 19);
}

TEST_F(SessionControlsTest, UnderThePagesVeilOnlyKeysComingUpCount) {
  begin({.startVeiled = true, .pageVeil = true});
  ASSERT_TRUE(s().veil().up);
  s().key(Key::Tab, true);
  EXPECT_TRUE(s().veil().up) << "the page lifts its own veil";
  EXPECT_FALSE(s().aim().shown);
  s().resume();
  s().key(Key::Tab, true);
  EXPECT_TRUE(s().aim().shown);
}

TEST_F(SessionControlsTest, MTogglesTheSoundAndKeysHeldWhileAwayLetGo) {
  begin({});
  s().key(Key::M, true);
  EXPECT_TRUE(s().muted());
  s().key(Key::M, false);
  s().key(Key::M, true);
  EXPECT_FALSE(s().muted());
  s().setMuted(true);
  EXPECT_TRUE(s().muted());

  after(0);
  s().key(Key::Left, true);
  after(1.0 / 30);
  const double x = s().aim().x;
  s().away();  // the key comes up while the window does not hear it
  s().back();
  s().key(Key::Up, true);  // lifts the veil
  after(0);
  after(3.0 / 30);
  EXPECT_EQ(s().aim().x, x) << "the left key is no longer held";
}

}  // namespace
}  // namespace skyshot::test

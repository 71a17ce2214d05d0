// SPDX-License-Identifier: MIT
// The double-tap guard: a second press on a delayed or self-removing button
// that is still pending never reaches the game while the guard is on, so a
// double tap on PLAY, on resume or on START does what one tap does. With the
// guard off the game's own rule holds: the button is spent (or stays).
#include <string>

#include "frontend/controls.h"
#include "game/level/level_start.h"
#include "controls_fixture.h"

namespace skyshot::test {
namespace {

// How the player presses twice.
enum class By { Pointer, Key, Pad };

struct Scenario {
  const char* what;
  const char* button;  // the object pressed twice
  By by;
};

constexpr Scenario kScenarios[] = {
    {"PLAY tapped", "o_play_btn", By::Pointer},
    {"PLAY with Enter at the aim", "o_play_btn", By::Key},
    {"resume tapped", "o_play", By::Pointer},
    {"resume with Esc", "o_play", By::Key},
    {"resume with Start", "o_play", By::Pad},
    {"START tapped", "o_btn_start", By::Pointer},
    {"START with the pad's A at the aim", "o_btn_start", By::Pad},
};

// What came of the two presses.
struct Outcome {
  bool actedBeforeSecond = false;  // the first press had done its work when the second came
  bool worked = false;             // the screen went on as after one press
  Number shotsSpent = 0;           // ammunition the two presses cost, in a level
  int heldBack = 0;                // presses the guard did not deliver
};

class TapGuardTest : public ControlsFixture {
 protected:

  // Brings the scenario's screen up with its button ready for a first press.
  void setUp(const Scenario& s) {
    if (std::string(s.button) == "o_play_btn") {
      start("menu");
      frame(1);
    } else if (std::string(s.button) == "o_btn_start") {
      start("lvl1");
      frame(180);  // the loading countdown
    } else {
      playLevel();
      controls_.key(Key::P, true);
      controls_.key(Key::P, false);
      frame(40);  // the overlay is up and the pause button gone
      ASSERT_EQ(count("o_pause"), 0);
    }
    const Instance* b = named::firstActive(w(), s.button);
    ASSERT_NE(b, nullptr) << s.what;
    controls_.aimAt({.x = b->x, .y = b->y});
  }

  void pressOnce(const Scenario& s) {
    const Instance* b = named::firstActive(w(), s.button);
    const double x = b ? b->x : controls_.aim().x, y = b ? b->y : controls_.aim().y;
    switch (s.by) {
      case By::Pointer:
        controls_.guard().press(x, y);
        controls_.guard().release(x, y);
        break;
      case By::Key: {
        const Key k = std::string(s.button) == "o_play" ? Key::Escape : Key::Enter;
        controls_.key(k, true);
        controls_.key(k, false);
        break;
      }
      case By::Pad: {
        const PadButton p = std::string(s.button) == "o_play" ? PadButton::Start : PadButton::A;
        controls_.pad(p, true);
        controls_.pad(p, false);
        break;
      }
    }
  }

  bool actionDone(const Scenario& s) {
    const std::string b = s.button;
    if (b == "o_play_btn") return inRoom("seasons");
    if (b == "o_play") return count("o_bg_pause") == 0 && count("o_pause") >= 1;
    return count("o_btn_start") == 0;
  }

  Outcome run(const Scenario& s, int gap, bool guardOn) {
    controls_.guard().setOn(guardOn);
    setUp(s);
    const Number shooter = g()[var::SHOOTER];
    const int heldBefore = controls_.guard().heldBack();
    pressOnce(s);
    frame(gap);  // gap 0: both presses come before the next frame
    Outcome o;
    o.actedBeforeSecond = actionDone(s);
    pressOnce(s);
    frame(60);
    o.worked = actionDone(s) && (std::string(s.button) != "o_play_btn" || inRoom("seasons"));
    o.shotsSpent = shooter - g()[var::SHOOTER];
    o.heldBack = controls_.guard().heldBack() - heldBefore;
    return o;
  }

};

TEST_F(TapGuardTest, ASecondPressOnAPendingButtonIsNotDeliveredWithTheGuardOn) {
  for (const Scenario& s : kScenarios) {
    for (int gap = 0; gap <= 20; ++gap) {
      SCOPED_TRACE(std::string(s.what) + ", gap " + std::to_string(gap));
      const Outcome o = run(s, gap, true);
      // Once the first press has done its work the second is a press of its
      // own (Esc pauses again), and the guard lets it through.
      EXPECT_EQ(o.heldBack, o.actedBeforeSecond ? 0 : 1);
      if (!o.actedBeforeSecond) {
        EXPECT_TRUE(o.worked) << "a double press left the screen stuck";
      }
      if (std::string(s.button) == "o_btn_start" && !o.actedBeforeSecond) {
        EXPECT_EQ(o.shotsSpent, 0) << "the held-back tap cost a shot";
        EXPECT_EQ(count("o_btn_start"), 0) << "a ghost START stayed";
      }
      if (std::string(s.button) == "o_play" && !o.actedBeforeSecond) {
        EXPECT_EQ(g()[var::touchPause], 0) << "the new pause button counts afresh";
      }
    }
  }
}

TEST_F(TapGuardTest, WithTheGuardOffTheGameKeepsItsRule) {
  for (const Scenario& s : kScenarios) {
    int stuck = 0;
    for (int gap = 0; gap <= 20; ++gap) {
      SCOPED_TRACE(std::string(s.what) + ", gap " + std::to_string(gap));
      const Outcome o = run(s, gap, false);
      EXPECT_EQ(o.heldBack, 0);
      // A second press while pending spends a delayed button for good and
      // keeps a self-removing START in place (a ghost whose every tap is a
      // shot). A press in the very frame of the firing comes after it, so
      // the last gap before the firing may still go through.
      if (!o.actedBeforeSecond && !o.worked) {
        ++stuck;
        if (std::string(s.button) == "o_btn_start") {
          EXPECT_EQ(count("o_btn_start"), 1) << "the ghost START";
        }
      }
    }
    EXPECT_GT(stuck, 0) << s.what << ": no gap showed the rule the guard softens";
  }
}

TEST_F(TapGuardTest, ThePauseKeyPressedTwiceOpensOnePauseThatStays) {
  // The second Esc would reach the resume button while the pause button is
  // still pending, resume at once and leave that pause button standing
  // beside the new one. With the guard the level stays paused, once.
  for (int gap = 1; gap <= 20; ++gap) {
    SCOPED_TRACE("gap " + std::to_string(gap));
    controls_.guard().setOn(true);
    playLevel();
    key(Key::Escape);
    frame(gap);
    const bool opening = count("o_pause") == 1;  // else the second Esc is a resume of its own
    key(Key::Escape);
    frame(40);
    if (opening) {
      EXPECT_EQ(activeCount("o_bg_pause"), 1) << "paused, with one overlay";
      EXPECT_EQ(count("o_pause"), 0) << "the pause button went as it should";
    } else {
      EXPECT_EQ(activeCount("o_bg_pause"), 0) << "resumed";
      EXPECT_EQ(count("o_pause"), 1) << "one pause button for the next pause";
    }
  }
}

TEST_F(TapGuardTest, APressOnAnotherButtonStillGoesThrough) {
  // PLAY pending: the About button beside it takes its press.
  controls_.guard().setOn(true);
  start("menu");
  frame(1);
  tapOn("o_play_btn");
  const Instance* about = named::firstActive(w(), "o_about_btn");
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(controls_.guard().press(about->x, about->y));
  controls_.guard().release(about->x, about->y);
  frame(1);
  EXPECT_EQ(controls_.guard().heldBack(), 0);
  EXPECT_EQ(activeCount("o_back_btn"), 1) << "the About page opened";
}

}  // namespace
}  // namespace skyshot::test

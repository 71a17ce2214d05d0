// SPDX-License-Identifier: MIT
// The fourteen flyers: flight, the band, taps and kills, flashes, popups, the
// falling owl and knock-outs by it, and a long play that must not grow.
#include <algorithm>
#include <functional>
#include <set>

#include "engine/random.h"
#include "game/flyers/flyer_kinds.h"
#include "test_flyers_scene.h"
#include "world_fixture.h"

namespace skyshot::test {
namespace {

constexpr Rgb kOrange{255, 160, 64}, kSilver{192, 192, 192}, kGreen{0, 128, 0}, kLime{0, 255, 0},
    kPurple{128, 0, 128}, kRed{255, 0, 0};

struct Expect {
  const char* object;
  int speedVar;
  Number speed;
  Number points;
  const char* popup;
  Rgb flash;
  Number streak;  ///< what a tap adds to Double
  bool dropsOwl;
  bool haptic;
};

constexpr Expect kKinds[] = {
    {"o_bird_1", 1, 17, 30, "o_30", kOrange, 1, false, false},
    {"o_afro_revers", 2, -17, 30, "o_30", kOrange, 1, false, false},
    {"o_orel", 4, 12, 20, "o_20", kSilver, 1, false, false},
    {"o_orel_revers", 3, -12, 20, "o_20", kSilver, 1, false, false},
    {"o_fire_bird", 6, 19, 50, "o_50", kOrange, 1, false, false},
    {"o_fire_bird_revers", 5, -19, 50, "o_50", kOrange, 1, false, false},
    {"o_colibri", 8, 25, 70, "o_70", kGreen, 1, false, false},
    {"o_colibri_revers", 7, -25, 70, "o_70", kGreen, 1, false, false},
    {"o_sova", 10, 22, 60, "o_60", kLime, 1, true, false},
    {"o_sova_revers", 9, -22, 60, "o_60", kLime, 1, true, false},
    {"o_tukan", 12, 15, 90, "o_90", kPurple, 1, false, false},
    {"o_tukan_revers", 11, -15, 90, "o_90", kPurple, 1, false, false},
    {"o_plane", 13, 23, -150, "o_150", kRed, 0, false, true},
    {"o_plane_revers", 14, -23, -150, "o_150", kPurple, 1, false, true},
};

constexpr const char* kPopups[] = {"o_20", "o_30", "o_50", "o_60", "o_70", "o_90", "o_150"};

class FlyersTest : public FlyerScene {
 protected:
  void SetUp() override { playEmpty("lvl3"); }
  int popupsUp() const {
    int n = 0;
    for (const char* p : kPopups) n += count(p);
    return n;
  }
};

TEST_F(FlyersTest, EveryKindFliesAtItsSpeedReadFromItsSpeedVariableEachFrame) {
  for (const Expect& k : kKinds) {
    SCOPED_TRACE(k.object);
    g()[var::SPEED(k.speedVar)] = 0;
    const Handle h = make(k.object, 500, 300);
    EXPECT_EQ(g()[var::SPEED(k.speedVar)], k.speed);
    steps();
    EXPECT_EQ(get(h)->x, 500 + static_cast<double>(k.speed));
    EXPECT_EQ(get(h)->y, 300);
    // The flyer takes its speed from the game-wide variable in every frame.
    g()[var::SPEED(k.speedVar)] = k.speed > 0 ? 3 : -3;
    steps();
    EXPECT_EQ(get(h)->x, 500 + static_cast<double>(k.speed) + (k.speed > 0 ? 3 : -3));
    w().remove(h);
    g()[var::SPEED(k.speedVar)] = k.speed;
  }
}

TEST_F(FlyersTest, AFlyerFarFromTheEdgeStillHearsANewSpeedATapAndAKnockOut) {
  // Mid-crossing, a flyer's step has nothing to do for many frames; what
  // changes its flight must still reach it in the very frame it would.
  struct Case {
    const char* name;
    std::function<void()> act;  // in frame 6, or before it
    bool dies;
  };
  const Case cases[] = {
      {"a new speed", [this] { g()[var::SPEED(12)] = 4; steps(); }, false},
      {"a tap", [this] { tap(275, 300); }, true},  // dies in the tap's frame
      {"a falling owl", [this] { make("o_sova_dawn", 290, 280); steps(2); }, true},  // in the next
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playEmpty("lvl3");
    const Handle h = make("o_tukan", 200, 300);  // 15 a frame, to the right
    steps(5);
    ASSERT_EQ(get(h)->x, 275);
    c.act();
    if (!c.dies) {
      ASSERT_NE(get(h), nullptr);
      EXPECT_EQ(get(h)->x, 279);
    } else {
      EXPECT_EQ(get(h), nullptr);
      EXPECT_EQ(count("o_90"), 1);
    }
  }
}

TEST_F(FlyersTest, TapKillsInTheTapsFrameWithPopupFlashAndScoreTogether) {
  for (const Expect& k : kKinds) {
    SCOPED_TRACE(k.object);
    playEmpty("lvl3");
    g()[var::BONUS] = 1000;
    const Number shots = g()[var::SHOOTER];
    const int buzzes = haptics(44);
    make(k.object, 480, 300);
    tap(480, 300);

    EXPECT_EQ(count(k.object), 0);
    EXPECT_EQ(g()[var::BONUS], 1000 + k.points);
    EXPECT_EQ(g()[var::Double], k.streak);
    EXPECT_EQ(g()[var::SHOOTER], shots - 1);
    EXPECT_EQ(haptics(44) - buzzes, k.haptic ? 1 : 0);
    EXPECT_EQ(count("o_sova_dawn"), k.dropsOwl ? 1 : 0);

    EXPECT_EQ(popupsUp(), 1);
    ASSERT_EQ(count(k.popup), 1);
    EXPECT_EQ(find(k.popup)->x, 530);
    EXPECT_EQ(find(k.popup)->y, 250);
    ASSERT_EQ(count("o_shoot"), 1);
    EXPECT_EQ(find("o_shoot")->x, 480);
    EXPECT_EQ(find("o_shoot")->y, 300);
    EXPECT_EQ(find("o_shoot")->tint, k.flash);
  }
}

TEST_F(FlyersTest, FlyerLeavingAtTheFarEdgeLeavesNoTrace) {
  for (const Expect& k : kKinds) {
    SCOPED_TRACE(k.object);
    const bool right = k.speed > 0;
    g()[var::BONUS] = 500;
    const Handle h = make(k.object, right ? 0 : 1100, 300);
    double last = 0;
    int frames = 0;
    while (get(h) && frames < 200) {
      last = get(h)->x;
      steps();
      ++frames;
    }
    ASSERT_EQ(get(h), nullptr);
    // Gone in the first frame that finds it past the edge: x > 1100, or x < 100.
    if (right) {
      EXPECT_GT(last, 1100);
      EXPECT_LE(last - static_cast<double>(k.speed), 1100);
    } else {
      EXPECT_LT(last, 100);
      EXPECT_GE(last - static_cast<double>(k.speed), 100);
    }
    EXPECT_EQ(g()[var::BONUS], 500);
    EXPECT_EQ(count("o_shoot"), 0);
    EXPECT_EQ(popupsUp(), 0);
  }
}

TEST_F(FlyersTest, FlightBandHoldsFlyersBetween150And430) {
  struct Case {
    double created, flies;
  };
  const Case cases[] = {{0, 150},   {149, 150}, {150, 150}, {151, 151}, {300, 300},
                        {429, 429}, {430, 430}, {431, 430}, {500, 430}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.created);
    const Handle h = make("o_orel", 200, c.created);
    steps();
    EXPECT_EQ(get(h)->y, c.flies);
    steps(10);
    EXPECT_EQ(get(h)->y, c.flies);
    w().remove(h);
  }
}

TEST_F(FlyersTest, PlaneKillTakes150AndTheClockFloorsTheScoreAtZero) {
  struct Case {
    Number before, after;
  };
  for (const Case c : {Case{100, 0}, Case{149, 0}, Case{150, 0}, Case{400, 250}}) {
    SCOPED_TRACE(c.before);
    g()[var::BONUS] = c.before;
    make("o_plane_revers", 480, 300);
    tap(480, 300);
    steps();  // the level clock's every-frame handler has run since the kill
    EXPECT_EQ(g()[var::BONUS], c.after);
  }
}

TEST_F(FlyersTest, KillUnderTenFramesAfterAnotherRetintsTheOlderFlash) {
  struct Case {
    int gap;
    int flashes;  ///< alive after the second kill
  };
  for (const Case c : {Case{1, 2}, Case{5, 2}, Case{9, 2}, Case{10, 1}}) {
    SCOPED_TRACE(c.gap);
    playEmpty("lvl3");
    make("o_bird_1", 300, 300);
    tap(300, 300);
    ASSERT_EQ(find("o_shoot")->tint, kOrange);
    steps(c.gap - 1);
    make("o_tukan", 700, 300);
    tap(700, 300);
    const auto flashes = all("o_shoot");
    ASSERT_EQ(static_cast<int>(flashes.size()), c.flashes);
    for (const Instance* f : flashes) EXPECT_EQ(f->tint, kPurple);
    // The older flash keeps the newer tint until its tenth frame ends it.
    if (c.flashes == 2) {
      steps(9 - c.gap);
      EXPECT_EQ(count("o_shoot"), 2);
      EXPECT_EQ(all("o_shoot").front()->tint, kPurple);
      steps();
      EXPECT_EQ(count("o_shoot"), 1);
    }
  }
}

TEST_F(FlyersTest, FlashesAndPopupsEndOnTime) {
  struct Case {
    const char* flyer;
    const char* popup;
    int popupFrames;
  };
  for (const Case c :
       {Case{"o_orel", "o_20", 3}, Case{"o_tukan", "o_90", 15}, Case{"o_plane", "o_150", 15}}) {
    SCOPED_TRACE(c.flyer);
    playEmpty("lvl3");
    g()[var::BONUS] = 1000;
    make(c.flyer, 480, 300);
    tap(480, 300);  // frame 0 of both
    for (int frame = 1; frame <= 20; ++frame) {
      steps();
      EXPECT_EQ(count("o_shoot"), frame < 10 ? 1 : 0) << "frame " << frame;
      EXPECT_EQ(count(c.popup), frame < c.popupFrames ? 1 : 0) << "frame " << frame;
    }
  }
}

TEST_F(FlyersTest, TappedOwlDropsAFallingOwlStraightDownUntilPast600) {
  for (const char* owl : {"o_sova", "o_sova_revers"}) {
    SCOPED_TRACE(owl);
    playEmpty("lvl3");
    make(owl, 480, 300);
    tap(480, 300);
    EXPECT_EQ(count(owl), 0);
    ASSERT_EQ(count("o_sova_dawn"), 1);
    // Created in the press, it falls in that same frame already.
    double y = 300;
    int frames = 0;
    while (const Instance* dawn = find("o_sova_dawn")) {
      y += 20;
      ASSERT_EQ(dawn->x, 480);
      ASSERT_EQ(dawn->y, y);
      steps();
      ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(y, 620);  // the first height past 600 is its last
  }
}

TEST_F(FlyersTest, PressOverTwoFlyersKillsBothInTheTintOfTheLastKill) {
  struct Case {
    const char* first;
    const char* second;
    Number points, streak;
    Rgb tint;  ///< the later flyer's: kills are handled in creation order
  };
  const Case cases[] = {
      {"o_bird_1", "o_tukan", 120, 2, kPurple},
      {"o_tukan_revers", "o_colibri", 160, 2, kGreen},
      {"o_plane", "o_orel", -130, 1, kSilver},
      {"o_orel", "o_plane", -130, 1, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " + " + c.second);
    playEmpty("lvl3");
    g()[var::BONUS] = 1000;
    g()[var::Double] = 1;
    const Number shots = g()[var::SHOOTER];
    make(c.first, 480, 300);
    make(c.second, 480, 300);
    tap(480, 300);
    EXPECT_EQ(count(c.first) + count(c.second), 0);
    EXPECT_EQ(g()[var::BONUS], 1000 + c.points);
    EXPECT_EQ(g()[var::Double], 1 + c.streak);
    EXPECT_EQ(g()[var::SHOOTER], shots - 1);
    EXPECT_EQ(popupsUp(), 2);
    const auto flashes = all("o_shoot");
    ASSERT_EQ(flashes.size(), 2U);
    for (const Instance* f : flashes) EXPECT_EQ(f->tint, c.tint);
  }
}

TEST_F(FlyersTest, OverlapKillIsScoredOnceInTheNextFrameTappedOrNot) {
  for (const bool tapped : {false, true}) {
    SCOPED_TRACE(tapped ? "tapped as well" : "overlap only");
    playEmpty("lvl3");
    g()[var::BONUS] = 1000;
    const Number shots = g()[var::SHOOTER];
    // After one frame's motion both stand at (480, 300).
    const Handle toucan = make("o_tukan", 465, 300);
    make("o_sova_dawn", 480, 280);
    steps();
    ASSERT_NE(get(toucan), nullptr);
    EXPECT_LE(var(*get(toucan), "hp"), 0);
    EXPECT_EQ(g()[var::BONUS], 1000);
    if (tapped) {
      tap(480, 300);
    } else {
      steps();
    }
    EXPECT_EQ(get(toucan), nullptr);
    EXPECT_EQ(count("o_90"), 1);
    EXPECT_EQ(count("o_shoot"), 1);
    EXPECT_EQ(g()[var::Double], tapped ? 1 : 0);
    EXPECT_EQ(g()[var::SHOOTER], shots - (tapped ? 1 : 0));
    steps(5);
    EXPECT_EQ(g()[var::BONUS], 1090);
  }
}

TEST_F(FlyersTest, DroppedOwlKnocksOutTheFlyerBelowIt) {
  g()[var::BONUS] = 1000;
  make("o_sova", 480, 200);
  const Handle below = make("o_tukan", 480, 260);  // out of the tap's reach
  tap(480, 200);
  steps(4);
  EXPECT_EQ(get(below), nullptr);
  EXPECT_EQ(count("o_90"), 1);
  EXPECT_EQ(g()[var::BONUS], 1000 + 60 + 90);
  EXPECT_EQ(g()[var::Double], 1);  // only the tap on the owl counts
}

TEST_F(FlyersTest, FrozenFlyerStandsAndTakesNoTapThenFliesOnWithItsHitPoints) {
  const Handle h = make("o_colibri", 300, 300);
  steps();
  w().freezeAll(nullptr);
  tap(325, 300);
  steps(20);
  ASSERT_NE(get(h), nullptr);
  EXPECT_EQ(get(h)->x, 325);
  EXPECT_EQ(var(*get(h), "hp"), 10);
  w().thawAll();
  steps();
  EXPECT_EQ(get(h)->x, 350);
}

// The flyer kinds in a world of their own, among test objects.
class FlyerWorldTest : public WorldFixture {};

TEST_F(FlyerWorldTest, AFlyerMadeInTheStepSetsItsKindsSpeedForTheFlyersStillToStep) {
  // a steps before the toucan and makes another in frame 5, which sets the
  // speed variable back from 4 to 15: the older toucan, which has nothing to
  // do in its step by then, flies at 15 in that very frame.
  addFlyerKinds(registry_);
  kind("a", [](Scripted& s) {
    s.onStep = [](World& w, Scripted&) {
      if (w.frame() == 5) named::create(w, "o_tukan", 0, 300);
    };
  });
  rooms().place("menu", "a", 0, 0);
  rooms().place("menu", "o_tukan", 200, 300);
  build();
  steps(2);
  w().g()[var::SPEED(12)] = 4;
  steps(2);
  ASSERT_EQ(first("o_tukan")->x, 238);
  steps();
  EXPECT_EQ(first("o_tukan")->x, 253);
}

// A long play of the hardest level with taps everywhere but on the pause
// button: what leaves or ends is removed, so the room never fills up.
class FlyersSoakTest : public FlyerScene {};

TEST_F(FlyersSoakTest, HundredThousandFramesOfRandomTapsStayBounded) {
  play("lvl16");
  Random taps(7);
  std::set<uint64_t> flashesSeen;
  int most = 0;
  uint64_t created = 0;
  for (int frame = 0; frame < 100000; ++frame) {
    // Keep the level going: no judgement ends it.
    if (g()[var::TIMER] < 100) g()[var::TIMER] = 1000;
    if (g()[var::SHOOTER] < 100) g()[var::SHOOTER] = 1000;
    const int n = taps.upTo(9) < 6 ? 0 : static_cast<int>(taps.upTo(4));
    for (int i = 0; i < n; ++i) {
      const double x = taps.upTo(960), y = taps.upTo(540);
      if (x > 800 && y < 160) continue;  // the pause button's corner
      game().press(x, y);
      game().release(x, y);
    }
    steps();
    int live = 0;
    w().forEachInstance([&](const Instance& in) {
      ++live;
      created = std::max(created, in.serial());
      if (in.object() == "o_shoot") flashesSeen.insert(in.serial());
    });
    most = std::max(most, live);
  }
  EXPECT_EQ(w().roomName(), "lvl16");
  EXPECT_GT(created, 20000U);            // the spawners kept the sky full all along
  EXPECT_GT(flashesSeen.size(), 1000U);  // and taps kept hitting
  EXPECT_LT(most, 100);                  // about 55 in practice; unbounded it would pass 18,000
}

// Bursts of up to 20 taps a frame anywhere, off the screen too, pause button
// and overlay included: whatever room the taps lead to, the level is played
// again, and nothing crashes or piles up. The clock and the ammunition are
// kept from running out, so the flyers keep coming.
TEST_F(FlyersSoakTest, BurstsOfTapsAnywhereNeverCrashOrPileUp) {
  for (const char* room : {"lvl1", "lvl9", "lvl16"}) {
    SCOPED_TRACE(room);
    play(room);
    Random taps(11);
    int most = 0, replays = 0;
    for (int frame = 0; frame < 5000; ++frame) {
      if (g()[var::TIMER] < 100) g()[var::TIMER] = 1000;
      if (g()[var::SHOOTER] < 100) g()[var::SHOOTER] = 1000;
      const int n = static_cast<int>(taps.upTo(20));
      for (int i = 0; i < n; ++i) {
        const double x = taps.upTo(1060) - 50.0, y = taps.upTo(640) - 50.0;
        game().press(x, y);
        if (taps.upTo(1)) game().release(x, y);
      }
      steps();
      most = std::max(most, liveInstances());
      if (w().roomName() != room) {
        play(room);
        ++replays;
      }
    }
    EXPECT_LT(most, 150);
    RecordProperty(std::string(room) + "_replays", replays);
  }
}

}  // namespace
}  // namespace skyshot::test

// SPDX-License-Identifier: MIT
// The runtime model: frame order, countdowns, freezing, pointer delivery,
// creation and removal inside handlers, room switches, motion, drawing.
#include <bit>
#include <string>
#include <vector>

#include "world_fixture.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

using Log = std::vector<std::string>;

class WorldTest : public WorldFixture {
 protected:
  Log log;
  void note(const std::string& s) { log.push_back(s); }
};

TEST_F(WorldTest, FrameRunsCountdownsPointerEveryFrameMotionOverlapInOrder) {
  kind("a", [this](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) { me.arm(0, 1); };
    s.onCountdown = [this](World&, Scripted& me, int) { note("countdown x=" + std::to_string(int(me.x))); };
    s.onPress = [this](World&, Scripted& me) { note("press x=" + std::to_string(int(me.x))); };
    s.onStep = [this](World&, Scripted& me) {
      note("step x=" + std::to_string(int(me.x)));
      me.setMotion(5, 0);
    };
    s.onOverlap = [this](World&, Scripted& me, Instance&) { note("overlap x=" + std::to_string(int(me.x))); };
  }, {.overlapsWith = "b"});
  kind("b");
  rooms().place("menu", "a", 100, 100);
  rooms().place("menu", "b", 110, 100);
  build();
  tap(100, 100);
  EXPECT_EQ(log, (Log{"countdown x=100", "press x=100", "step x=100", "overlap x=105"}));
}

TEST_F(WorldTest, CountdownFiresInTheKthActiveFrameAndStandsStillWhileFrozen) {
  std::vector<uint64_t> fired;
  kind("a", [&](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) { me.arm(0, 30); };
    s.onCountdown = [&](World& w, Scripted&, int) { fired.push_back(w.frame()); };
  });
  rooms().place("menu", "a", 0, 0);
  build();
  steps(18);
  w().freezeAll(nullptr);
  EXPECT_EQ(first("a")->countdownLeft(0), 12);
  steps(50);
  EXPECT_TRUE(fired.empty());
  w().thawAll();
  steps(11);
  EXPECT_TRUE(fired.empty());
  steps(1);
  EXPECT_EQ(fired, (std::vector<uint64_t>{80}));
}

TEST_F(WorldTest, ArmingFrameNeverCountsEvenForInstancesCreatedByACountdown) {
  // b is created by a's countdown handler and arms its own countdown with 1:
  // it fires one frame later, but b's step and motion run in its first frame.
  std::vector<std::string> seen;
  kind("a", [](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) { me.arm(0, 2); };
    s.onCountdown = [](World& w, Scripted&, int) { named::create(w, "b", 0, 0); };
  });
  kind("b", [&](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) {
      me.arm(0, 1);
      me.setMotion(3, 0);
    };
    s.onStep = [&](World& w, Scripted& me) {
      seen.push_back("step " + std::to_string(w.frame()) + " x=" + std::to_string(int(me.x)));
    };
    s.onCountdown = [&](World& w, Scripted&, int) { seen.push_back("fire " + std::to_string(w.frame())); };
  });
  rooms().place("menu", "a", 0, 0);
  build();
  steps(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"step 2 x=0", "fire 3", "step 3 x=3"}));
  EXPECT_DOUBLE_EQ(first("b")->x, 6);
}

TEST_F(WorldTest, CountdownsCountOnlyLiveTurnsAcrossFramesWithNothingDue) {
  // Nothing is due in most of these frames. b and c take two turns, are
  // frozen by a's every-frame handler in frame 2 and thawed there later: b in
  // frame 5, to fire in its third live turn (frame 6), c in frame 6, to fire
  // in its tenth (frame 14). Their countdowns show their turns as they go.
  std::vector<std::string> fired;
  kind("a", [&](Scripted& s) {
    s.onStep = [&](World& w, Scripted& me) {
      if (w.frame() == 2) w.freezeAll(&me);
      if (w.frame() == 5) w.thaw(w.registry().require("b"));
      if (w.frame() == 6) w.thaw(w.registry().require("c"));
    };
  });
  for (const char* name : {"b", "c"})
    kind(name, [&, name](Scripted& s) {
      s.onCreate = [name](World&, Scripted& me) { me.arm(0, name[0] == 'b' ? 3 : 10); };
      s.onCountdown = [&fired, name](World& w, Scripted&, int) {
        fired.push_back(std::string(name) + "@" + std::to_string(w.frame()));
      };
    });
  for (const char* name : {"a", "b", "c"}) rooms().place("menu", name, 0, 0);
  build();
  steps(4);
  EXPECT_EQ(first("b")->countdownLeft(0), 1);
  EXPECT_EQ(first("c")->countdownLeft(0), 8);
  steps(2);
  EXPECT_EQ(first("c")->countdownLeft(0), 8);
  steps(7);
  EXPECT_EQ(first("c")->countdownLeft(0), 1);
  steps(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"b@6", "c@14"}));
}

TEST_F(WorldTest, CountdownsAfterOneThatFreezesItsOwnInstanceMissThatFrame) {
  // Countdown 0 fires in frame 2 and freezes everything, a included: a's
  // countdown 1, walked after it, does not count frame 2 (nor the frozen ones).
  std::vector<std::string> fired;
  kind("a", [&](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) {
      me.arm(0, 2);
      me.arm(1, 5);
    };
    s.onCountdown = [&](World& w, Scripted&, int n) {
      fired.push_back(std::to_string(n) + "@" + std::to_string(w.frame()));
      if (n == 0) w.freezeAll(nullptr);
    };
  });
  rooms().place("menu", "a", 0, 0);
  build();
  steps(2);
  EXPECT_EQ(first("a")->countdownLeft(0), 0);
  EXPECT_EQ(first("a")->countdownLeft(1), 4);
  steps(3);
  EXPECT_EQ(first("a")->countdownLeft(1), 4);
  w().thawAll();
  steps(3);
  EXPECT_EQ(first("a")->countdownLeft(1), 1);
  steps(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"0@2", "1@9"}));
}

TEST_F(WorldTest, CountdownArmedByAnEarlierInstanceBeforeItsTurnWaitsForTheNextFrame) {
  // a's countdown arms b's in frame 1, before b's turn in the same step: b
  // fires 2 frames later, then re-arms itself from its own handler with 1.
  std::vector<uint64_t> fired;
  Instance* b = nullptr;
  kind("a", [&](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) { me.arm(0, 1); };
    s.onCountdown = [&](World&, Scripted&, int) { b->arm(3, 2); };
  });
  kind("b", [&](Scripted& s) {
    s.onCreate = [&](World&, Scripted& me) {
      b = &me;
      me.arm(0, 50);  // b is walked in frame 1 for this one
    };
    s.onCountdown = [&](World& w, Scripted& me, int n) {
      if (n != 3) return;
      fired.push_back(w.frame());
      if (fired.size() < 2) me.arm(3, 1);
    };
  });
  rooms().place("menu", "a", 0, 0);
  rooms().place("menu", "b", 0, 0);
  build();
  steps(1);
  EXPECT_EQ(b->countdownLeft(3), 2);
  EXPECT_EQ(b->countdownLeft(0), 49);
  steps(4);
  EXPECT_EQ(fired, (std::vector<uint64_t>{3, 4}));
  EXPECT_EQ(b->countdownLeft(3), 0);
  EXPECT_EQ(b->countdownLeft(0), 45);
}

TEST_F(WorldTest, AnEarlierInstanceGivenItsFirstCountdownMidStepLeavesTheOthersTurnsAlone) {
  // b's countdown gives a, made before it, its first countdown: a counts from
  // the next frame, and b and c each take one turn a frame all the same.
  std::vector<std::string> fired;
  Instance* a = nullptr;
  auto record = [&](const char* name) {
    return [&fired, name](World& w, Scripted&, int) {
      fired.push_back(std::string(name) + "@" + std::to_string(w.frame()));
    };
  };
  kind("a", [&](Scripted& s) {
    s.onCreate = [&](World&, Scripted& me) { a = &me; };
    s.onCountdown = record("a");
  });
  kind("b", [&](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) { me.arm(0, 1); };
    s.onCountdown = [&](World& w, Scripted&, int) {
      fired.push_back("b@" + std::to_string(w.frame()));
      a->arm(0, 2);
    };
  });
  kind("c", [&](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) { me.arm(0, 3); };
    s.onCountdown = record("c");
  });
  for (const char* name : {"a", "b", "c"}) rooms().place("menu", name, 0, 0);
  build();
  steps(1);
  EXPECT_EQ(a->countdownLeft(0), 2);
  EXPECT_EQ(first("c")->countdownLeft(0), 2);
  steps(3);
  EXPECT_EQ(fired, (std::vector<std::string>{"b@1", "a@3", "c@3"}));
}

TEST_F(WorldTest, PressGoesToInstancesActiveWhenThePointerStepBegan) {
  // a (first in order) freezes everything, thaws c and creates d, all under
  // the press point: b still gets the press; c and d do not.
  Log got;
  auto logPress = [&](const char* name) {
    return [&got, name](Scripted& s) {
      s.onPress = [&got, name](World&, Scripted&) { got.push_back(name); };
    };
  };
  kind("a", [&](Scripted& s) {
    s.onPress = [&](World& w, Scripted& me) {
      got.push_back("a");
      w.freezeAll(&me);
      named::thaw(w, "c");
      named::create(w, "c", 50, 50);
    };
  });
  kind("b", logPress("b"));
  kind("c", logPress("c"));
  rooms().place("menu", "a", 50, 50);
  rooms().place("menu", "b", 50, 50);
  rooms().place("menu", "c", 50, 50);
  build();
  w().freezeAll(first("a"));  // c starts frozen: only a and b hear the press
  named::thaw(w(), "b");
  tap(50, 50);
  EXPECT_EQ(got, (Log{"a", "b"}));
  EXPECT_FALSE(first("b")->active());
  EXPECT_EQ(named::count(w(), "c"), 2);
  got.clear();
  tap(50, 50);  // now the thawed and the new c are active and hear it
  EXPECT_EQ(got, (Log{"a", "c", "c"}));
}

TEST_F(WorldTest, CreatedBeforeFreezeAllIsFrozenAfterItStaysActive) {
  kind("a", [](Scripted& s) {
    s.onPress = [](World& w, Scripted& me) {
      named::create(w, "b", 0, 0);
      w.freezeAll(&me);
      named::create(w, "c", 0, 0);
    };
  });
  kind("b");
  kind("c");
  rooms().place("menu", "a", 50, 50);
  build();
  tap(50, 50);
  EXPECT_FALSE(first("b")->active());
  EXPECT_TRUE(first("c")->active());
  EXPECT_TRUE(first("a")->active());
}

TEST_F(WorldTest, RemovedInstanceRunsItsHandlerToTheEndThenNothingMore) {
  int steps_ = 0;
  kind("a", [&](Scripted& s) {
    s.onPress = [&](World& w, Scripted& me) {
      w.remove(me);
      w.g()[var::BONUS] = 7;  // still runs
    };
    s.onAnyPress = [&](World& w, Scripted&) { w.g()[var::TIMER] = 99; };
    s.onStep = [&](World&, Scripted&) { ++steps_; };
  }, {.hearsAnyPress = true});
  rooms().place("menu", "a", 50, 50);
  build();
  const Handle h = first("a")->handle();
  tap(50, 50);
  EXPECT_EQ(w().g()[var::BONUS], 7);
  EXPECT_EQ(w().g()[var::TIMER], 0) << "a removed itself: no any-press handler after it";
  EXPECT_EQ(steps_, 0);
  EXPECT_EQ(named::count(w(), "a"), 0);
  EXPECT_EQ(w().get(h), nullptr);
  EXPECT_TRUE(w().picture().commands().empty());
}

// A removed instance is passed over by the every-frame step from the moment it
// is removed, in that frame and after it; the others step on.
TEST_F(WorldTest, ARemovedInstanceStaysPassedOverWhileTheOthersStepOn) {
  std::vector<int> stepsOf(6);
  kind("a", [&stepsOf](Scripted& s) {
    s.onStep = [&stepsOf](World&, Scripted& me) { ++stepsOf[static_cast<size_t>(me.y)]; };
  });
  for (int i = 0; i < 6; ++i) rooms().place("menu", "a", 0, i);
  build();
  std::vector<Instance*> as;
  w().forEachInstance([&](const Instance& in) { as.push_back(const_cast<Instance*>(&in)); });
  ASSERT_EQ(as.size(), 6u);
  w().remove(*as[2]);
  steps();
  EXPECT_EQ(stepsOf, (std::vector<int>{1, 1, 0, 1, 1, 1}));
  steps();
  EXPECT_EQ(stepsOf, (std::vector<int>{2, 2, 0, 2, 2, 2}));
}

TEST_F(WorldTest, HandlesOfRemovedInstancesNeverReachNewerOnes) {
  kind("a");
  build();
  Instance& one = named::create(w(), "a", 0, 0);
  const Handle h = one.handle();
  w().remove(one);
  steps();  // compaction frees the slot
  Instance& two = named::create(w(), "a", 0, 0);
  EXPECT_EQ(two.handle().slot, h.slot);
  EXPECT_EQ(w().get(h), nullptr);
  EXPECT_EQ(w().get(two.handle()), &two);
  w().remove(h);  // stale: harmless
  EXPECT_FALSE(two.removed());
}

TEST_F(WorldTest, RoomSwitchWaitsForTheHandlerThenSkipsTheRestOfTheFrame) {
  int bSteps = 0;
  kind("a", [](Scripted& s) {
    s.onStep = [](World& w, Scripted&) {
      w.gotoNext();
      w.g()[var::BONUS] = 1;  // after the switch request, still runs
    };
  });
  kind("b", [&](Scripted& s) { s.onStep = [&](World&, Scripted&) { ++bSteps; }; });
  kind("c");
  rooms().place("menu", "a", 0, 0);
  rooms().place("menu", "b", 0, 0);
  rooms().place("seasons", "c", 0, 0);
  build();
  steps();
  EXPECT_EQ(w().roomName(), "seasons");
  EXPECT_EQ(w().g()[var::BONUS], 1);
  EXPECT_EQ(bSteps, 0);
  EXPECT_EQ(named::count(w(), "a"), 0);
  EXPECT_EQ(named::count(w(), "c"), 1);
}

TEST_F(WorldTest, RoomOrderFixesNextAndPrevious) {
  struct Case {
    const char* from;
    bool next;
    const char* to;
  };
  const Case cases[] = {{"menu", true, "seasons"}, {"seasons", false, "menu"},
                        {"lvl1", true, "lvl2"},    {"lvl15", true, "lvl16"},
                        {"lvl16", true, "desert"}};
  Rooms r(roomOrder());
  for (const Case& c : cases) {
    const int i = r.indexOf(c.from) + (c.next ? 1 : -1);
    EXPECT_EQ(r.byIndex(i).name, c.to) << c.from;
  }
  EXPECT_EQ(r.size(), 22);
}

TEST_F(WorldTest, RestartRunsPlacedCreationHandlersAndTheCreationStepAgain) {
  int created = 0;
  kind("a", [&](Scripted& s) { s.onCreate = [&](World&, Scripted&) { ++created; }; });
  rooms().place("lvl3", "a", 0, 0);
  rooms().at("lvl3").creationStep.push_back([](World& w) { w.g()[var::TIMER] += 30; });
  build("lvl3");
  w().g()[var::TIMER] = 0;
  w().restartRoom();
  steps();
  EXPECT_EQ(created, 2);
  EXPECT_EQ(w().g()[var::TIMER], 30);
  EXPECT_EQ(named::count(w(), "a"), 1);
}

TEST_F(WorldTest, MotionBySpeedAndDirectionOrVerticalSpeed) {
  struct Case {
    double speed, direction, dx, dy;
  };
  const Case cases[] = {{17, 0, 17, 0}, {-17, 0, -17, 0}, {2, 270, 0, 2}, {4, 90, 0, -4},
                        {3, 180, -3, 0}};
  kind("a");
  build();
  for (const Case& c : cases) {
    Instance& in = named::create(w(), "a", 100, 100);
    in.setMotion(c.speed, c.direction);
    steps();
    EXPECT_DOUBLE_EQ(in.x, 100 + c.dx) << c.speed << "@" << c.direction;
    EXPECT_DOUBLE_EQ(in.y, 100 + c.dy) << c.speed << "@" << c.direction;
    w().remove(in);
  }
  Instance& v = named::create(w(), "a", 0, 0);
  v.setMotion(5, 0);
  v.setVerticalSpeed(20);  // replaces the other form
  steps();
  EXPECT_DOUBLE_EQ(v.x, 0);
  EXPECT_DOUBLE_EQ(v.y, 20);
}

TEST_F(WorldTest, StraightDownIsTheSameMotionWrittenAs270OrAsAWholeTurnMore) {
  // 270 degrees takes a short way; 630 goes the general way round. Both give
  // the same velocity to the bit, the sign of a zero included.
  kind("a");
  build();
  for (const double speed : {3.0, -2.0, 0.0, -0.0, 0.5}) {
    Instance& down = named::create(w(), "a", 100, 100);
    Instance& round = named::create(w(), "a", 100, 100);
    down.setMotion(speed, 270);
    round.setMotion(speed, 630);
    EXPECT_EQ(std::bit_cast<uint64_t>(down.dx()), std::bit_cast<uint64_t>(round.dx())) << speed;
    EXPECT_EQ(std::bit_cast<uint64_t>(down.dy()), std::bit_cast<uint64_t>(round.dy())) << speed;
    steps();
    EXPECT_EQ(down.y, round.y) << speed;
    EXPECT_EQ(down.y, 100 + speed) << speed;
    w().remove(down);
    w().remove(round);
  }
}

// Removed instances are swept from the lists once a quarter of the room is
// gone. An older instance that stops, and moves again, must still move, drawn
// or not, among newer movers and through the sweeps.
TEST_F(WorldTest, AnInstanceThatStopsMovesAgainThroughTheSweeps) {
  kind("a");
  kind("b");
  kind("hidden");  // no sprite: it moves before anything is drawn
  build();
  auto sweep = [&] {
    for (int i = 0; i < 20; ++i) w().remove(named::create(w(), "b", 0, 0));
    steps();
  };
  for (const char* object : {"a", "hidden"}) {
    Instance& old = named::create(w(), object, 0, 0);
    Instance& newer = named::create(w(), object, 0, 0);
    old.setVerticalSpeed(1);
    newer.setVerticalSpeed(1);
    steps();
    old.setVerticalSpeed(0);
    sweep();  // old stands still
    EXPECT_DOUBLE_EQ(old.y, 1) << object;
    old.setVerticalSpeed(3);  // moving again, made before the newer one
    sweep();
    steps();
    EXPECT_DOUBLE_EQ(old.y, 7) << object;
    EXPECT_DOUBLE_EQ(newer.y, 4) << object;
    w().remove(old);
    w().remove(newer);
  }
}

TEST_F(WorldTest, FrozenInstancesDoNotMoveDrawOrHearPresses) {
  int presses = 0;
  kind("a", [&](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) { me.setMotion(2, 0); };
    s.onPress = [&](World&, Scripted&) { ++presses; };
  });
  rooms().place("menu", "a", 50, 50);
  build();
  w().freezeAll(nullptr);
  tap(50, 50);
  EXPECT_EQ(presses, 0);
  EXPECT_DOUBLE_EQ(first("a")->x, 50);
  EXPECT_TRUE(w().picture().commands().empty());
  w().thawAll();
  steps();
  EXPECT_DOUBLE_EQ(first("a")->x, 52);
}

TEST_F(WorldTest, HitAreaIsTheSpriteBoxAtTheInstanceScale) {
  int presses = 0;
  kind("a", [&](Scripted& s) { s.onPress = [&](World&, Scripted&) { ++presses; }; });
  kind("nosprite", [&](Scripted& s) { s.onPress = [&](World&, Scripted&) { presses += 100; }; });
  rooms().place("menu", "a", 100, 100);
  rooms().place("menu", "nosprite", 100, 100);
  build();
  const struct {
    double x, y, scale;
    int hits;
  } cases[] = {// the box reaches 10 pixels (at scale 1) each way; every side counts
               {100, 100, 1, 1}, {110, 110, 1, 1}, {90, 90, 1, 1}, {111, 100, 1, 0},
               {89.5, 100, 1, 0}, {100, 89.5, 1, 0}, {100, 110.5, 1, 0},
               {108, 100, 0.8, 1}, {109, 100, 0.8, 0}, {91.5, 100, 0.8, 0}};
  for (const auto& c : cases) {
    presses = 0;
    first("a")->scale = c.scale;
    tap(c.x, c.y);
    EXPECT_EQ(presses, c.hits) << c.x << "," << c.y << " at " << c.scale;
  }
}

TEST_F(WorldTest, AWideBoxOffItsCentreIsHitOnlyWithinItsOwnSides) {
  // 40 by 10 with its origin at (5, 2), at (100, 100) and scale 2: it spans
  // 90 to 170 across and 96 to 116 down, so that a width taken for a height
  // or an origin's x for its y shows.
  extraManifest = "wide wide.svg 40 10 5 2 0\n";
  int presses = 0;
  kind("wide", [&](Scripted& s) { s.onPress = [&](World&, Scripted&) { ++presses; }; });
  rooms().place("menu", "wide", 100, 100);
  build();
  first("wide")->scale = 2;
  const struct {
    double x, y;
    int hits;
  } cases[] = {{90, 96, 1},     {170, 116, 1},   {160, 110, 1},   {89.9, 100, 0},
               {170.1, 100, 0}, {100, 95.9, 0},  {100, 116.1, 0}, {96, 90, 0}};
  for (const auto& c : cases) {
    presses = 0;
    tap(c.x, c.y);
    EXPECT_EQ(presses, c.hits) << c.x << "," << c.y;
  }
}

TEST_F(WorldTest, DrawStatePersistsAcrossInstancesAndFrames) {
  kind("a", [](Scripted& s) {
    s.onDraw = [](World& w, Scripted&) {
      if (w.frame() == 1) w.setFont("AMMO");
      w.setColor({1, 2, 3});
      w.drawText(0, 0, "a");
    };
  }, {.drawsItself = true});
  kind("b", [](Scripted& s) {
    s.onDraw = [](World& w, Scripted&) { w.drawNumber(5, 6, -150); };
  }, {.drawsItself = true});
  rooms().place("menu", "a", 0, 0);
  rooms().place("menu", "b", 0, 0);
  build();
  steps(2);
  const auto& cmds = w().picture().commands();
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[1].font(w().picture()), "AMMO");
  EXPECT_EQ(cmds[1].text(w().picture()), "-150");
  EXPECT_EQ(cmds[1].color, (Rgb{1, 2, 3}));
  EXPECT_DOUBLE_EQ(cmds[1].alpha(w().picture()), 1);
}

TEST_F(WorldTest, LowerDepthDrawsFirstTiesInCreationOrder) {
  kind("front");
  kind("back");
  kind("a");
  rooms().place("menu", "front", 1, 0);
  rooms().place("menu", "a", 2, 0);
  rooms().place("menu", "back", 3, 0);
  rooms().place("menu", "a", 4, 0);
  extraManifest = "bg_menu bg.svg 960 540 0 0 0\n";
  build();
  steps();
  std::vector<double> xs;
  for (const DrawCmd& c : w().picture().commands()) xs.push_back(c.x);
  EXPECT_EQ(xs, (std::vector<double>{3, 2, 4, 1}));
  EXPECT_EQ(w().registry().manifest()->name(w().picture().background()), "bg_menu");
}

TEST_F(WorldTest, ReleaseReachesEveryActiveInstanceUnderThePoint) {
  int releases = 0;
  kind("a", [&](Scripted& s) { s.onRelease = [&](World&, Scripted&) { ++releases; }; });
  rooms().place("menu", "a", 50, 50);
  rooms().place("menu", "a", 55, 50);
  rooms().place("menu", "a", 300, 50);
  build();
  w().queueRelease(52, 50);
  steps();
  EXPECT_EQ(releases, 2);
}

// A kind with a press handler and none for a release.
class PressOnly final : public Instance {
 public:
  void press(World&) override { ++presses; }
  int presses = 0;
};

// A press reaches every kind that hears one and a release only the kinds with
// a release handler, each in creation order, also once the lists have been
// swept after removals and a newcomer has joined them.
TEST_F(WorldTest, PressesAndReleasesReachTheirKindsThroughASweep) {
  std::vector<std::string> heard;
  auto note = [&heard](const char* what, const Instance& in) {
    heard.push_back(what + std::to_string(static_cast<int>(in.y)));
  };
  kind("a", [note](Scripted& s) {
    s.onPress = [note](World&, Scripted& me) { note("press ", me); };
    s.onRelease = [note](World&, Scripted& me) { note("release ", me); };
  });
  kindOf<PressOnly>("b");
  for (int i = 0; i < 12; ++i) rooms().place("menu", i % 2 ? "b" : "a", 50, i);
  build();
  std::vector<Instance*> all;
  w().forEachInstance([&](const Instance& in) { all.push_back(const_cast<Instance*>(&in)); });
  ASSERT_EQ(all.size(), 12u);
  for (const size_t gone : {0, 3, 4, 7}) w().remove(*all[gone]);
  steps();  // a third of the room is gone: the lists are swept
  named::create(w(), "a", 50, 3);
  tap(50, 5);
  EXPECT_EQ(heard, (std::vector<std::string>{"press 2", "press 6", "press 8", "press 10", "press 3",
                                             "release 2", "release 6", "release 8", "release 10",
                                             "release 3"}));
  for (const size_t b : {1, 5, 9, 11}) EXPECT_EQ(static_cast<PressOnly*>(all[b])->presses, 1) << b;
}

}  // namespace
}  // namespace skyshot::test

namespace skyshot::test {
namespace {

TEST_F(WorldTest, KindsThatStepLastRunAfterEveryOtherKindsEveryFrameHandler) {
  kind("a", [this](Scripted& s) {
    s.onStep = [this](World& w, Scripted&) {
      note("a");
      if (w.frame() == 1) named::create(w, "c", 0, 0);
    };
  }, {.stepsLast = true});
  kind("b", [this](Scripted& s) { s.onStep = [this](World&, Scripted&) { note("b"); }; });
  kind("c", [this](Scripted& s) { s.onStep = [this](World&, Scripted&) { note("c"); }; });
  rooms().place("menu", "a", 0, 0);
  rooms().place("menu", "b", 0, 0);
  build();
  steps();
  EXPECT_EQ(log, (Log{"b", "a", "c"})) << "c, made by a late kind, still steps in its first frame";
}

// The picture's generation goes up in a frame that changed what is drawn and
// in no other: a still scene keeps it, a moving sprite, a new number in a
// drawn text, a sprite gone or frozen each raise it once per frame.
TEST_F(WorldTest, PictureGenerationRisesOnlyWhenThePictureChanges) {
  Number score = 0;
  kind("a");
  kind("front", [&score](Scripted& s) {
    s.onDraw = [&score](World& w, Scripted&) { w.drawNumber(10, 10, score); };
  }, {.drawsItself = true});
  rooms().place("menu", "a", 100, 100);
  rooms().place("menu", "front", 0, 0);
  build();
  steps();
  Instance& a = *first("a");
  struct Case {
    const char* what;
    std::function<void()> change;
    int frames;
    uint64_t rise;  // in all those frames
  };
  const Case cases[] = {
      {"a still scene", [] {}, 5, 0},
      {"a sprite moving", [&] { a.setMotion(2, 0); }, 3, 3},
      {"the sprite stopped", [&] { a.setMotion(0, 0); }, 3, 0},
      {"a new score", [&] { score = 40; }, 3, 1},
      {"the same score again", [&] { score = 40; }, 3, 0},
      {"the sprite frozen", [&] { w().freezeAll(first("front")); }, 3, 1},
      {"the sprite thawed", [&] { w().thawAll(); }, 3, 1},
      {"the sprite removed", [&] { w().remove(a); }, 3, 1},
  };
  for (const Case& c : cases) {
    const uint64_t before = w().pictureGeneration();
    c.change();
    steps(c.frames);
    EXPECT_EQ(w().pictureGeneration() - before, c.rise) << c.what;
  }
}

// A depth with many sprites is drawn as one with a few, in a room with few
// drawables and in one with many (drawn bucket by bucket): in creation order,
// each moved first, past the removed ones; a draw handler in its midst that
// freezes the rest still sees them drawn in that frame, and one it makes shows
// from the next; and once a frame's picture differs from the last, the
// sprites after the first difference are all written anew.
TEST_F(WorldTest, AFullDepthDrawsWhatAFewDo) {
  for (const int n : {6, 60, 600}) {
    SCOPED_TRACE(n);
    reset();
    kind("a", [](Scripted& s) { s.onCreate = [](World&, Scripted& me) { me.setMotion(1, 0); }; });
    kind("b");
    kind("c", [](Scripted& s) {
      s.onDraw = [](World& w, Scripted& me) {
        w.drawText(me.x, me.y, "c");
        if (w.frame() != 1) return;
        w.freezeAll(&me);
        named::create(w, "b", 999, 0);
      };
    }, {.drawsItself = true});
    for (int i = 0; i < n; ++i) {
      if (i == n / 2) rooms().place("menu", "c", 5, 5);
      rooms().place("menu", "a", 10 * i, 0);
    }
    build();
    std::vector<Instance*> as;
    w().forEachInstance([&](const Instance& in) {
      if (in.object() == "a") as.push_back(const_cast<Instance*>(&in));
    });
    ASSERT_EQ(as.size(), static_cast<size_t>(n));
    for (size_t i = 3; i < as.size(); i += 7) w().remove(*as[i]);

    // x of each sprite drawn, a text as -1.
    auto drawn = [&] {
      std::vector<double> xs;
      for (const DrawCmd& c : w().picture().commands())
        xs.push_back(c.kind == DrawCmd::Kind::Text ? -1 : c.x);
      return xs;
    };
    std::vector<double> want;
    for (int i = 0; i < n; ++i) {
      if (i == n / 2) want.push_back(-1);
      if (i % 7 != 3) want.push_back(10 * i + 1);
    }
    steps();
    EXPECT_EQ(drawn(), want) << "the frame the rest is frozen in";
    steps();
    EXPECT_EQ(drawn(), (std::vector<double>{-1, 999})) << "frozen: only c, and the b it made";

    w().thawAll();
    // Those removed are gone for good once their frame is over.
    auto gone = [](size_t i) { return i % 7 == 3; };
    for (size_t i = 0; i < as.size(); ++i)
      if (!gone(i)) as[i]->setMotion(0, 0);
    steps(2);
    const uint64_t still = w().pictureGeneration();
    steps();
    EXPECT_EQ(w().pictureGeneration(), still) << "a still scene";
    // The first to differ comes after the text, the rest after it.
    const auto turn = static_cast<size_t>(n / 2 + 1);
    as[turn]->x += 0.5;
    for (size_t i = turn + 1; i < as.size(); ++i)
      if (!gone(i)) as[i]->x += 1;
    steps();
    EXPECT_EQ(w().pictureGeneration(), still + 1);
    want.clear();
    for (int i = 0; i < n; ++i) {
      const auto at = static_cast<size_t>(i);
      if (i == n / 2) want.push_back(-1);
      if (i % 7 != 3) want.push_back(10 * i + 1 + (at == turn ? 0.5 : at > turn ? 1 : 0));
    }
    want.push_back(999);
    EXPECT_EQ(drawn(), want);
  }
}

// A depth of tens of thousands of sprites writes each command whole: its
// first commands are those a room of a hundred writes for the same instances
// in the same frame, field by field.
TEST_F(WorldTest, AHugeDepthWritesTheCommandsASmallRoomDoes) {
  auto picture = [this](int n) {
    reset();
    extraManifest = "w w1.svg,w2.svg 20 20 10 10 0\n";
    kind("w", [](Scripted& s) {
      s.onCreate = [](World&, Scripted& me) {
        const uint64_t k = me.serial();
        me.scale = 1 + static_cast<double>(k % 3) / 4;
        me.tint = {static_cast<uint8_t>(k), static_cast<uint8_t>(k * 7),
                   static_cast<uint8_t>(k * 13)};
        me.setMotion(static_cast<double>(k % 5) - 2, 0);
      };
    });
    build();
    for (int i = 0; i < n; ++i) named::create(w(), "w", i % 900, i % 500);
    steps(3);
    const auto cmds = w().picture().commands();
    EXPECT_EQ(cmds.size(), static_cast<size_t>(n));
    return std::vector<DrawCmd>(cmds.begin(), cmds.end());
  };
  const std::vector<DrawCmd> few = picture(100);
  const std::vector<DrawCmd> many = picture(40000);
  ASSERT_GE(many.size(), few.size());
  for (size_t i = 0; i < few.size(); ++i) {
    SCOPED_TRACE(i);
    const DrawCmd &a = few[i], &b = many[i];
    EXPECT_EQ(b.kind, DrawCmd::Kind::Sprite);
    EXPECT_EQ(b.sprite, a.sprite);
    EXPECT_EQ(b.x, a.x);
    EXPECT_EQ(b.y, a.y);
    EXPECT_EQ(b.scale, a.scale);
    EXPECT_EQ(b.id, a.id);
    EXPECT_EQ(b.subimage, a.subimage);
    EXPECT_EQ(b.textIndex, a.textIndex);
    EXPECT_EQ(b.color, a.color);
    EXPECT_TRUE(b.text(w().picture()).empty());
  }
  // The two frames of the animation both show.
  EXPECT_NE(few[0].subimage, few[1].subimage);
  EXPECT_EQ(many.back().id, 40000u);
  EXPECT_EQ(many.back().x, 39999 % 900 + 3 * (40000 % 5 - 2.0));
}

// Instances that a draw handler makes at a depth still to be drawn (one that
// holds others already, or an empty one) wait for the next frame, however
// many there are.
TEST_F(WorldTest, InstancesMadeByADrawHandlerShowFromTheNextFrame) {
  struct Case {
    const char* made;  // its depth comes after the handler's
    int count;
  };
  for (const Case c : {Case{"a", 1}, Case{"a", 40}, Case{"front", 1}, Case{"front", 40}}) {
    SCOPED_TRACE(std::string(c.made) + " x" + std::to_string(c.count));
    reset();
    kind("back", [c](Scripted& s) {
      s.onDraw = [c](World& w, Scripted&) {
        w.drawText(0, 0, "back");
        if (w.frame() == 1)
          for (int i = 0; i < c.count; ++i) named::create(w, c.made, 100 + i, 0);
      };
    }, {.drawsItself = true});
    kind("a");
    kind("front");
    rooms().place("menu", "back", 0, 0);
    rooms().place("menu", "a", 50, 0);
    build();
    auto xs = [&] {
      std::vector<double> v;
      for (const DrawCmd& cmd : w().picture().commands())
        if (cmd.kind == DrawCmd::Kind::Sprite) v.push_back(cmd.x);
      return v;
    };
    steps();
    EXPECT_EQ(xs(), std::vector<double>{50}) << "the frame they were made in";
    steps();
    std::vector<double> want{50};
    for (int i = 0; i < c.count; ++i) want.push_back(100 + i);
    EXPECT_EQ(xs(), want);
  }
}

// Motion made in the drawing walk is done before any draw handler runs: one
// drawn first sees a sprite drawn after it already moved, and the sprite is
// drawn where it moved to.
TEST_F(WorldTest, DrawHandlerSeesEveryoneMovedThisFrame) {
  std::vector<double> seen;
  kind("back", [this, &seen](Scripted& s) {
    s.onDraw = [this, &seen](World&, Scripted&) { seen.push_back(first("front")->x); };
  }, {.drawsItself = true});
  kind("front", [](Scripted& s) { s.onCreate = [](World&, Scripted& me) { me.setMotion(3, 0); }; });
  rooms().place("menu", "back", 0, 0);
  rooms().place("menu", "front", 100, 100);
  build();
  steps(2);
  EXPECT_EQ(seen, (std::vector<double>{103, 106}));
  const auto cmds = w().picture().commands();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].x, 106);
}

}  // namespace
}  // namespace skyshot::test

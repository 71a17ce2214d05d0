// SPDX-License-Identifier: MIT
// The four button patterns: counts and firings, the pressed look, the click.
#include "game/buttons.h"

#include "world_fixture.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

// A delayed button whose action counts how often it ran.
class CountingDelayed : public DelayedButton {
 public:
  // The first firing comes 15 frames after creation and the following ones 20 apart, so the tests
  // look at frames 15, 35 and so on.
  CountingDelayed() : DelayedButton({0, 15, 20}) {}
  int acted = 0;

 protected:
  void action(World&) override { ++acted; }
};

class StaysSmall : public DelayedButton {
 public:
  // The second argument is the scale the button takes on release. At 0.8 it equals the pressed
  // look, so a release changes nothing to the eye.
  StaysSmall() : DelayedButton({0, 15, 20}, 0.8) {}

 protected:
  void action(World&) override {}
};

class CountingRelease : public ReleaseButton {
 public:
  int acted = 0;

 protected:
  void action(World&) override { ++acted; }
};

class Gated : public InstantButton {
 public:
  Gated() : InstantButton(true) {}
  int acted = 0;

 protected:
  // The variable is read anew at each press, so a test can open the gate halfway through by
  // setting it to 1.
  bool gateOpen(const World& w) const override { return w.g()[var::lvl_lock(2)] == 1; }
  void action(World&) override { ++acted; }
};

class Removing : public SelfRemovingButton {
 public:
  Removing() : SelfRemovingButton({0, 15, 15}) {}
  int acted = 0;
  // Counts at the press and not at the firing, so acted goes on rising on a button that stays. The
  // override has to raise touch itself, as the removal goes by the number of presses.
  void press(World& w) override {
    ++acted;
    scale = kPressedLook;
    ++touch;
    w.playSound(kClickSound);
  }
};

class ButtonTest : public WorldFixture {
 protected:
  // Only registers the kinds; each test calls build() itself before it creates a button.
  void SetUp() override {
    kindOf<CountingDelayed>("a");
    kindOf<CountingRelease>("b");
    kindOf<Gated>("c");
    kindOf<Removing>("front");
    kindOf<StaysSmall>("back");
  }
  template <class T>
  T& make(const char* object, double x = 100, double y = 100) {
    // The cast is unchecked: the object name must be the one SetUp registered for T, or the
    // reference has the wrong type.
    return static_cast<T&>(named::create(w(), object, x, y));
  }
};

TEST_F(ButtonTest, DelayedButtonFollowsItsPressCount) {
  // Presses between creation and the first firing (frame 15), and what runs.
  struct Case {
    int presses;
    int actedAt15, actedAt35;
  };
  // The action runs only while the count is exactly 1. One press acts at frame 15 and again at 35;
  // a second or third press before the firing takes the count past 1 and nothing runs.
  const Case cases[] = {{0, 0, 0}, {1, 1, 2}, {2, 0, 0}, {3, 0, 0}};
  for (const Case& c : cases) {
    build();
    auto& b = make<CountingDelayed>("a");
    for (int i = 0; i < c.presses; ++i) tap(100, 100);
    // Each tap has used up a frame, so this always lands on frame 15: with 3 presses, 12 frames
    // are left.
    steps(15 - c.presses);
    EXPECT_EQ(b.acted, c.actedAt15) << c.presses << " presses";
    steps(20);  // the action leaves the button in place: it runs again while the count is 1
    EXPECT_EQ(b.acted, c.actedAt35) << c.presses << " presses";
    EXPECT_EQ(b.touch, c.presses);
    reset();
    // The next round calls build() again, which needs the kinds registered anew after the reset.
    SetUp();
  }
}

TEST_F(ButtonTest, PressInTheFrameOfAFiringActsAtTheNextFiring) {
  build();
  auto& b = make<CountingDelayed>("a");
  steps(14);
  tap(100, 100);  // frame 15: the countdown fires before the press is delivered
  EXPECT_EQ(b.acted, 0);
  // Frame 34, one short of the second firing at 15 + 20.
  steps(19);
  EXPECT_EQ(b.acted, 0);
  steps(1);  // frame 35
  EXPECT_EQ(b.acted, 1);
}

TEST_F(ButtonTest, PressedLookClickAndLookOnRelease) {
  build();
  auto& plain = make<CountingDelayed>("a", 100, 100);
  auto& small = make<StaysSmall>("back", 300, 100);
  // Queues a press without a release, as a tap would bring both and hide the pressed look.
  w().queuePress(100, 100);
  steps();
  EXPECT_DOUBLE_EQ(plain.scale, 0.8);
  EXPECT_EQ(sounds(kClickSound), 1);
  w().queueRelease(500, 500);  // released elsewhere: stays pressed
  steps();
  EXPECT_DOUBLE_EQ(plain.scale, 0.8);
  tap(100, 100);
  EXPECT_DOUBLE_EQ(plain.scale, 1.0);
  tap(300, 100);
  EXPECT_DOUBLE_EQ(small.scale, 0.8) << "the location select's back buttons stay small";
}

TEST_F(ButtonTest, ReleaseButtonActsOnEveryReleaseOverItWhereverThePressBegan) {
  build();
  auto& b = make<CountingRelease>("b");
  w().queuePress(100, 100);
  // Press and release are delivered in the same frame. Let go elsewhere, the button neither acts
  // nor gets its full size back.
  w().queueRelease(400, 400);
  steps();
  EXPECT_EQ(b.acted, 0);
  EXPECT_DOUBLE_EQ(b.scale, 0.8);
  w().queuePress(400, 400);
  w().queueRelease(100, 100);
  steps();
  EXPECT_EQ(b.acted, 1);
  EXPECT_DOUBLE_EQ(b.scale, 1.0);
  tap(100, 100);
  EXPECT_EQ(b.acted, 2);
}

TEST_F(ButtonTest, ClosedGateMeansNoLookNoClickNoAction) {
  build();
  auto& b = make<Gated>("c");
  w().queuePress(100, 100);
  steps();
  EXPECT_EQ(b.acted, 0);
  EXPECT_DOUBLE_EQ(b.scale, 1.0);
  EXPECT_EQ(sounds(kClickSound), 0);
  w().g()[var::lvl_lock(2)] = 1;
  w().queuePress(100, 100);
  steps();
  EXPECT_EQ(b.acted, 1);
  EXPECT_DOUBLE_EQ(b.scale, 0.8);
  EXPECT_EQ(sounds(kClickSound), 1);
  w().queuePress(100, 100);
  steps();
  EXPECT_EQ(b.acted, 2) << "no count: every press acts";
}

TEST_F(ButtonTest, CopiesAtOneSpotEachCountThePressForThemselves) {
  build();
  auto& first = make<CountingDelayed>("a");
  // Sets the two countdowns apart: the second button's frame 15 is frame 20 of the test, while the
  // tap in frame 6 still reaches both.
  steps(5);
  auto& second = make<CountingDelayed>("a");  // its firings come 5 frames later
  tap(100, 100);
  EXPECT_EQ(first.touch, 1);
  EXPECT_EQ(second.touch, 1);
  steps(9);  // frame 15
  EXPECT_EQ(first.acted, 1);
  EXPECT_EQ(second.acted, 0);
  steps(5);  // frame 20
  EXPECT_EQ(second.acted, 1);
}

TEST_F(ButtonTest, PendingButtonFrozenActsAtItsFirstFiringAfterTheThaw) {
  build();
  auto& b = make<CountingDelayed>("a");
  tap(100, 100);  // pending
  steps(5);
  w().freezeAll(nullptr);
  steps(100);
  EXPECT_EQ(b.acted, 0);
  w().thawAll();
  steps(8);  // 15 - 6 frames were left
  EXPECT_EQ(b.acted, 0);
  steps(1);
  EXPECT_EQ(b.acted, 1);
}

TEST_F(ButtonTest, SelfRemovingButtonGoesAtTheFiringAfterOnePressOnly) {
  build();
  auto& once = make<Removing>("front", 100, 100);
  auto& twice = make<Removing>("front", 300, 300);
  // Taken while the button still exists: after its removal the reference once must not be used,
  // but the handle can still be looked up and gives null.
  const Handle onceHandle = once.handle();
  tap(100, 100);
  tap(300, 300);
  tap(300, 300);
  steps(13);  // frame 16: both have fired once
  EXPECT_EQ(w().get(onceHandle), nullptr);
  ASSERT_EQ(named::count(w(), "front"), 1);
  EXPECT_EQ(twice.acted, 2);
  tap(300, 300);
  // Takes the test to frame 57, past the firings at 30 and 45, with the count now at 3; none of
  // them removes the button.
  steps(40);
  EXPECT_EQ(named::count(w(), "front"), 1) << "a button pressed twice stays for good";
  EXPECT_EQ(twice.acted, 3) << "and acts on every press";
}

}  // namespace
}  // namespace skyshot::test

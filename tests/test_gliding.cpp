// SPDX-License-Identifier: MIT
// Kinds that glide: the world flies them along x at their speed variable, and
// their every-frame handler runs only in the frames in which something may
// have changed them.
#include <string>
#include <vector>

#include "world_fixture.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

constexpr VarId kSpeed = var::SPEED(1);

class GlidingTest : public WorldFixture {
 protected:
  std::vector<uint64_t> stepped;  // the frames in which the glider stepped

  /// A glider "a" at (100, 100) with edges at x 50 and 150, and a plain "b".
  void glider(std::function<void(Scripted&)> more = {}, std::string overlapsWith = "") {
    kind("a", [this, more](Scripted& s) {
      s.onStep = [this](World& w, Scripted&) { stepped.push_back(w.frame()); };
      if (more) more(s);
    }, {.overlapsWith = overlapsWith, .glide = Glide{.speed = kSpeed, .leftEdge = 50, .rightEdge = 150}});
    kind("b");
    rooms().place("menu", "a", 100, 100);
  }
};

TEST_F(GlidingTest, StepsOnlyInFramesInWhichSomethingHappenedToIt) {
  struct Case {
    const char* what;
    std::function<void()> play;  // runs five frames in all
    std::vector<uint64_t> steps;
  };
  const std::vector<Case> cases = {
      {"left alone: its first frame only", [this] { steps(5); }, {1}},
      {"pressed in frame 3", [this] {
         steps(2);
         tap(100, 100);
         steps(2);
       }, {1, 3}},
      {"pressed beside it", [this] {
         steps(2);
         tap(300, 300);
         steps(2);
       }, {1}},
      {"its speed past the right edge from frame 3 on", [this] {
         w().g()[kSpeed] = 20;  // x 120, 140, 160: past 150 in frame 3's motion
         steps(5);
       }, {1, 4, 5}},
      {"past the left edge in frame 2", [this] {
         w().g()[kSpeed] = -30;  // x 70, 40
         steps(5);
       }, {1, 3, 4, 5}},
      {"frozen before its first frame, thawed after frame 2", [this] {
         w().freezeAll(nullptr);
         steps(2);
         w().thawAll();
         steps(3);
       }, {3}},
  };
  for (const Case& c : cases) {
    reset();
    stepped.clear();
    glider([](Scripted& s) { s.onPress = [](World&, Scripted&) {}; });
    build();
    c.play();
    EXPECT_EQ(stepped, c.steps) << c.what;
  }
}

TEST_F(GlidingTest, ItsCountdownAndAnOverlapMakeItStep) {
  // The countdown fires in frame 3, before the frame's steps; an overlap
  // comes after them, so the step it causes is the next frame's.
  glider([](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) { me.arm(0, 3); };
    s.onCountdown = [](World&, Scripted&, int) {};
    s.onOverlap = [](World& w, Scripted&, Instance& other) { w.remove(other); };
  }, "b");
  build();
  steps(4);
  named::create(w(), "b", 100, 100);
  steps(3);
  EXPECT_EQ(stepped, (std::vector<uint64_t>{1, 3, 6}));
  EXPECT_EQ(w().count(w().registry().require("b")), 0);
}

TEST_F(GlidingTest, FliesAtItsSpeedVariableAsItStandsEachFrameAndIsDrawnThere) {
  glider();
  build();
  w().g()[kSpeed] = 4;
  steps(1);
  EXPECT_DOUBLE_EQ(first("a")->x, 104);
  EXPECT_DOUBLE_EQ(first("a")->dx(), 4);
  w().g()[kSpeed] = -2;  // what `set` does between frames
  steps(2);
  EXPECT_DOUBLE_EQ(first("a")->x, 100);
  EXPECT_DOUBLE_EQ(first("a")->y, 100);
  const auto cmds = w().picture().commands();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_DOUBLE_EQ(cmds[0].x, 100);
  w().freezeAll(nullptr);
  steps(2);
  EXPECT_DOUBLE_EQ(first("a")->x, 100);
}

// The drawn instances move as they are drawn unless an overlap is to be
// tested; either way every instance stands where its velocity took it, and
// overlaps and draw handlers see it there.
TEST_F(GlidingTest, MotionIsTheSameWithAndWithoutAnOverlapToTest) {
  std::vector<double> overlappedAt, seenByDrawHandler;
  kind("a", [&](Scripted& s) {
    s.onCreate = [](World&, Scripted& me) { me.setMotion(3, 0); };
    s.onOverlap = [&](World&, Scripted& me, Instance&) { overlappedAt.push_back(me.x); };
  }, {.overlapsWith = "b"});
  kind("b");
  kind("back", [&](Scripted& s) {
    s.onDraw = [&](World&, Scripted&) { seenByDrawHandler.push_back(first("a")->x); };
  }, {.drawsItself = true});
  // Without art, so never drawn: it moves in the motion step itself.
  kind("ghost", [](Scripted& s) { s.onCreate = [](World&, Scripted& me) { me.setVerticalSpeed(2); }; });
  rooms().place("menu", "back", 0, 0);
  rooms().place("menu", "a", 100, 100);
  rooms().place("menu", "ghost", 0, 0);
  build();
  steps(2);  // nothing to overlap: moved while drawing
  named::create(w(), "b", 109, 100);
  steps(2);  // b to overlap: moved before the overlap test
  EXPECT_EQ(overlappedAt, (std::vector<double>{109, 112}));
  EXPECT_EQ(seenByDrawHandler, (std::vector<double>{103, 106, 109, 112}));
  EXPECT_DOUBLE_EQ(first("ghost")->y, 8);
  const auto cmds = w().picture().commands();  // a, then b: "back" draws nothing
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_DOUBLE_EQ(cmds[0].x, 112);
}

}  // namespace
}  // namespace skyshot::test

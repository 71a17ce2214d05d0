// SPDX-License-Identifier: MIT
// Sprites between the last two game frames: a sprite whose instance was drawn
// in both moves part of the way; a new, removed or teleported one and every
// text stand where the last frame put them; alpha 0 and 1 are the two frames
// exactly.
#include <gtest/gtest.h>

#include <optional>

#include "engine/draw_list.h"
#include "frontend/interpolator.h"

namespace skyshot::test {
namespace {

constexpr SpriteId kBird = 3;
constexpr Rgb kTint{10, 20, 30};

// One sprite of the blended picture, by its instance's serial.
std::optional<DrawCmd> spriteOf(const DrawList& picture, uint64_t id) {
  for (const DrawCmd& c : picture.commands())
    if (c.kind == DrawCmd::Kind::Sprite && c.id == id) return c;
  return std::nullopt;
}

class InterpolatorTest : public ::testing::Test {
 protected:
  /// The frame before: instances 1 (moving), 2 (removed next), 4 (teleporting),
  /// an id-less sprite and a text.
  void SetUp() override {
    before_.setBackground(7);
    before_.sprite(kBird, 100, 200, 1, kWhite, 0, 1);
    before_.sprite(kBird, 300, 300, 1, kWhite, 0, 2);
    before_.sprite(kBird, 500, 100, 1, kWhite, 0, 4);
    before_.sprite(kBird, 50, 50, 1, kWhite, 0, 0);
    before_.text("Timer", "30", 10, 10, kWhite, 1);
    // The last frame: 1 moved by (20, -10), 2 is gone, 3 is new, 4 jumped,
    // the id-less sprite and the text moved.
    last_.setBackground(8);
    last_.text("Timer", "29", 12, 14, kTint, 0.5);
    last_.sprite(kBird, 120, 190, 2, kTint, 1, 1);
    last_.sprite(kBird, 700, 400, 1, kWhite, 0, 3);
    last_.sprite(kBird, 500 + Interpolator::kJump, 100, 1, kWhite, 0, 4);
    last_.sprite(kBird, 60, 50, 1, kWhite, 0, 0);
    between_.remember(before_);
    between_.prepare(last_);
  }

  DrawList before_, last_;
  Interpolator between_;
};

TEST_F(InterpolatorTest, AMovingSpriteGoesPartOfTheWayAndTheRestStandsWhereTheyAre) {
  ASSERT_TRUE(between_.moves());
  struct Case {
    double alpha;
    double birdX, birdY;
  };
  for (const Case& c : {Case{0, 100, 200}, Case{0.25, 105, 197.5}, Case{0.5, 110, 195},
                        Case{1, 120, 190}, Case{-1, 100, 200}, Case{2, 120, 190}}) {
    SCOPED_TRACE(c.alpha);
    const DrawList& p = between_.blend(last_, c.alpha);
    ASSERT_EQ(p.commands().size(), last_.commands().size()) << "the removed one is not drawn";
    EXPECT_EQ(p.background(), 8);
    const auto bird = spriteOf(p, 1);
    ASSERT_TRUE(bird);
    EXPECT_DOUBLE_EQ(bird->x, c.birdX);
    EXPECT_DOUBLE_EQ(bird->y, c.birdY);
    EXPECT_EQ(bird->scale, 2) << "the rest of the sprite is the last frame's";
    EXPECT_EQ(bird->color, kTint);
    EXPECT_EQ(bird->subimage, 1);
    EXPECT_EQ(spriteOf(p, 3)->x, 700) << "new";
    EXPECT_EQ(spriteOf(p, 4)->x, 500 + Interpolator::kJump) << "teleported";
    EXPECT_EQ(spriteOf(p, 0)->x, 60) << "a sprite of no instance";
    EXPECT_FALSE(spriteOf(p, 2)) << "removed";
    const DrawCmd& text = p.commands().front();
    ASSERT_EQ(text.kind, DrawCmd::Kind::Text);
    EXPECT_EQ(text.text(p), "29");
    EXPECT_EQ(text.font(p), "Timer");
    EXPECT_EQ(text.x, 12);
    EXPECT_EQ(text.y, 14);
    EXPECT_EQ(text.color, kTint);
    EXPECT_EQ(text.alpha(p), 0.5);
  }
}

TEST_F(InterpolatorTest, AMoveJustShortOfTheJumpIsStillBlended) {
  DrawList last;
  last.sprite(kBird, 100 - (Interpolator::kJump - 1), 200 + (Interpolator::kJump - 1), 1, kWhite,
              0, 1);
  between_.prepare(last);
  const auto bird = spriteOf(between_.blend(last, 0.5), 1);
  EXPECT_DOUBLE_EQ(bird->x, 100 - (Interpolator::kJump - 1) / 2);
  EXPECT_DOUBLE_EQ(bird->y, 200 + (Interpolator::kJump - 1) / 2);
}

TEST_F(InterpolatorTest, NothingMovesWhenThePictureStoodStillOrAfterSettling) {
  between_.remember(last_);
  between_.prepare(last_);
  EXPECT_FALSE(between_.moves()) << "the same picture twice";
  between_.remember(before_);
  between_.settle();
  between_.prepare(last_);
  EXPECT_FALSE(between_.moves()) << "settled: the frame before is forgotten";
  EXPECT_EQ(spriteOf(between_.blend(last_, 0), 1)->x, 120);
}

TEST_F(InterpolatorTest, AnInstanceDrawnTwiceInTheFrameBeforeIsNotBlended) {
  DrawList twice;
  twice.sprite(kBird, 110, 195, 1, kWhite, 0, 1);  // either is in reach
  twice.sprite(kBird, 130, 185, 1, kWhite, 0, 1);
  between_.remember(twice);
  between_.prepare(last_);
  EXPECT_EQ(spriteOf(between_.blend(last_, 0.5), 1)->x, 120);
}

}  // namespace
}  // namespace skyshot::test

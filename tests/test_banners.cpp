// SPDX-License-Identifier: MIT
// The kill streak banners and the streak counter Double.
#include <string>
#include <vector>

#include "test_flyers_scene.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

constexpr const char* kTexts[] = {"Double Kill", "Triple Kill", "Mega Kill", "Ultra Kill"};

// The position of a value is the number a failing row prints in its trace, so CountingTap shows as
// event 0 and Firing as event 5; reordering the list changes what those messages mean.
enum class Move { CountingTap, PlaneTap, LeftPlaneTap, TwoFlyersTap, Miss, Firing };

class BannersTest : public FlyerScene {
 protected:
  /// A level with the four banners just created: their countdowns fire 45
  /// frames from now, and every 45 after.
  void SetUp() override { fresh(); }
  // Runs before each test and again for each row of the counter table, so that every row gets new
  // banners whose countdowns have the full 45 frames left.
  void fresh() {
    playEmpty("lvl3");
    for (const BannerKind& b : bannerKinds()) make(b.object, 0, 0);
    g()[var::BONUS] = 1000;
  }
  // Each tap runs a frame by itself, so after a tap the counter and the drawn texts can be read at
  // once. Firing alone needs one more frame from the caller.
  void apply(Move e) {
    switch (e) {
      case Move::CountingTap:
        make("o_bird_1", 480, 300);
        tap(480, 300);
        break;
      case Move::PlaneTap:
        make("o_plane", 480, 300);
        tap(480, 300);
        break;
      case Move::LeftPlaneTap:
        make("o_plane_revers", 480, 300);
        tap(480, 300);
        break;
      case Move::TwoFlyersTap:
        // Both flyers lie at the same spot, so the single tap hits both and the counter rises by
        // two: from 1 to 3, and from 4 past 5, where it is cleared.
        make("o_bird_1", 480, 300);
        make("o_colibri_revers", 480, 300);
        tap(480, 300);
        break;
      case Move::Miss:
        tap(480, 500);
        break;
      case Move::Firing:
        // Stops one frame short of the 45th, so that the caller can first see the counter
        // untouched and then step into the firing.
        steps(44);
        break;  // the caller's check runs after the next frame: the firing
    }
  }
  /// The banner texts the last frame drew.
  std::vector<std::string> banners() const {
    // Repeats are kept, so a banner drawn twice in a frame gives two entries and fails the
    // comparison with a one-entry list.
    std::vector<std::string> out;
    for (const std::string& t : texts())
      for (const char* b : kTexts)
        if (t == b) out.push_back(t);
    return out;
  }
};

TEST_F(BannersTest, CounterMovesAsTheTableSays) {
  struct Case {
    Number before;
    Move event;
    Number after;
    const char* shown;  ///< nullptr: no banner
  };
  using enum Move;
  // A row reads: counter before, event, counter after, banner in the last frame. From 2, a
  // counting tap gives 3 and draws "Triple Kill" in that same frame, while a firing gives 0 and
  // draws nothing, because the counter is cleared before the banners draw.
  const Case cases[] = {
      {0, CountingTap, 1, nullptr},
      {1, CountingTap, 2, "Double Kill"},
      {2, CountingTap, 3, "Triple Kill"},
      {3, CountingTap, 4, "Mega Kill"},
      {4, CountingTap, 5, "Ultra Kill"},
      {5, CountingTap, 0, nullptr},  // a sixth tap: cleared before anything draws
      {1, TwoFlyersTap, 3, "Triple Kill"},
      {4, TwoFlyersTap, 0, nullptr},
      {0, PlaneTap, 0, nullptr},
      {3, PlaneTap, 3, "Triple Kill"},  // neither raises nor clears
      {2, LeftPlaneTap, 3, "Triple Kill"},
      {1, Miss, 1, nullptr},
      {4, Miss, 4, "Mega Kill"},
      {0, Firing, 0, nullptr},
      {1, Firing, 1, nullptr},  // a single hit waits, however long
      {2, Firing, 0, nullptr},
      {3, Firing, 0, nullptr},
      {4, Firing, 0, nullptr},
      {5, Firing, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.before) + ", event " +
                 std::to_string(static_cast<int>(c.event)));
    fresh();
    g()[var::Double] = c.before;
    apply(c.event);
    // Firing rows are checked on both sides of the edge: unchanged after 44 frames, then the
    // result in the 45th.
    if (c.event == Move::Firing) {
      EXPECT_EQ(g()[var::Double], c.before) << "not before the 45th frame";
      steps();
    }
    EXPECT_EQ(g()[var::Double], c.after);
    EXPECT_EQ(banners(), c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
  }
}

TEST_F(BannersTest, BannerDrawsItsTextInTheHudsLastFont) {
  struct Case {
    Number count;
    const char* text;
    Rgb color;
  };
  const Case cases[] = {{2, "Double Kill", {255, 255, 0}},
                        {3, "Triple Kill", {255, 160, 64}},
                        {4, "Mega Kill", {255, 0, 0}},
                        {5, "Ultra Kill", {128, 0, 128}}};
  // All four cases share one level without a new start: they take four frames together, far from
  // the first firing at 45, so no countdown clears the counter in between.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    g()[var::Double] = c.count;
    steps();
    int drawn = 0;
    for (const DrawCmd& cmd : game().picture().commands()) {
      if (cmd.kind != DrawCmd::Kind::Text || cmd.text(game().picture()) != c.text) continue;
      ++drawn;
      EXPECT_EQ(cmd.font(game().picture()), "AMMO");
      EXPECT_EQ(cmd.x, 480);
      EXPECT_EQ(cmd.y, 270);
      EXPECT_EQ(cmd.color, c.color);
      EXPECT_EQ(cmd.alpha(game().picture()), 1);
    }
    EXPECT_EQ(drawn, 1);
    // The loop above counts only the expected text; this makes sure that no other banner is drawn
    // beside it.
    EXPECT_EQ(banners().size(), 1U);
  }
}

TEST_F(BannersTest, ARoomStartClearsTheCounter) {
  g()[var::Double] = 4;
  start("lvl3");
  EXPECT_EQ(g()[var::Double], 0);
}

TEST_F(BannersTest, WithoutItsBannerACountIsNotClearedAtAFiring) {
  // A count of 4 is cleared by this banner alone. With it gone, the other three fire three times
  // in 135 frames and leave the 4 in place.
  named::removeAll(w(), "o_mega_kill");
  g()[var::Double] = 4;
  steps(45 * 3);
  EXPECT_EQ(g()[var::Double], 4);
  EXPECT_TRUE(banners().empty());
  // The leftover count still takes hits: it goes on from 4 to 5.
  apply(Move::CountingTap);
  EXPECT_EQ(g()[var::Double], 5);
}

TEST_F(BannersTest, ASixthTapAfterAQuietWhileIsClearedAsWell) {
  steps(30);  // the banners have long had nothing to do
  g()[var::Double] = 5;
  // This is the 31st frame, well before the firing at 45, so the 0 comes from the sixth hit itself
  // and not from a countdown.
  apply(Move::CountingTap);
  EXPECT_EQ(g()[var::Double], 0);
  EXPECT_TRUE(banners().empty());
}

TEST_F(BannersTest, FrozenBannersNeitherDrawNorCheck) {
  g()[var::Double] = 3;
  w().freezeAll(nullptr);
  steps(100);
  EXPECT_EQ(g()[var::Double], 3);
  EXPECT_TRUE(banners().empty());
  w().thawAll();
  steps();
  EXPECT_EQ(banners(), std::vector<std::string>{"Triple Kill"});
  // The step after the thaw was the first active frame; 43 more make 44, and the next one is the
  // 45th, where the count is cleared.
  steps(44 - 1);  // the countdowns stood still for the 100 frozen frames
  EXPECT_EQ(g()[var::Double], 3);
  steps();
  EXPECT_EQ(g()[var::Double], 0);
}

}  // namespace
}  // namespace skyshot::test

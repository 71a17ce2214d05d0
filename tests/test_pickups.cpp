// SPDX-License-Identifier: MIT
// The ammo crate, the slow-time token and the crate spawner.
#include <set>
#include <string>
#include <vector>

#include "test_flyers_scene.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

constexpr Rgb kRed{255, 0, 0}, kYellow{255, 255, 0}, kSilver{192, 192, 192};

class PickupsTest : public FlyerScene {
 protected:
  void SetUp() override { playEmpty("lvl3"); }
};

TEST_F(PickupsTest, TapDestroysThePickupInThePressWithItsFlash) {
  struct Case {
    const char* object;
    Number shotsBefore, shotsAfter;
    Rgb flash;
  };
  const Case cases[] = {
      {"o_am", 20, 30, kRed},            // +11 for the crate, -1 for the shot
      {"o_am", 1, 11, kRed},             // the last shot rescued: the level goes on
      {"o_slow_time", 20, 19, kYellow},  // a shot like a miss, nothing else
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " with " + std::to_string(c.shotsBefore));
    playEmpty("lvl3");
    g()[var::SHOOTER] = c.shotsBefore;
    g()[var::BONUS] = 500;
    g()[var::Double] = 1;
    make(c.object, 480, 300);
    tap(480, 300);
    EXPECT_EQ(count(c.object), 0);
    EXPECT_EQ(g()[var::SHOOTER], c.shotsAfter);
    EXPECT_EQ(g()[var::BONUS], 500);
    EXPECT_EQ(g()[var::Double], 1);
    ASSERT_EQ(count("o_shoot"), 1);
    EXPECT_EQ(find("o_shoot")->tint, c.flash);
    EXPECT_EQ(find("o_shoot")->x, 480);
    // The flash is left where the pickup was hit: it fell in no frame before.
    EXPECT_EQ(find("o_shoot")->y, 300);
    steps(30);
    EXPECT_NE(named::firstActive(w(), "o_shooter3"), nullptr) << "the level went on";
    EXPECT_EQ(g()[var::loseOne], 0);
  }
}

TEST_F(PickupsTest, PickupsFallTwoPixelsAFrameHeldTo150Through800) {
  struct Case {
    double created, falls;
  };
  const Case cases[] = {{0, 150}, {149, 150}, {150, 150}, {480, 480}, {800, 800}, {801, 800}};
  for (const char* object : {"o_am", "o_slow_time"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(object) + " at " + std::to_string(c.created));
      const Handle h = make(object, c.created, 100);
      EXPECT_EQ(var(*get(h), "hp"), 10);
      EXPECT_EQ(var(*get(h), "SPEED"), 2);
      steps();
      EXPECT_EQ(get(h)->x, c.falls);
      EXPECT_EQ(get(h)->y, 102);
      steps(50);
      EXPECT_EQ(get(h)->x, c.falls);
      EXPECT_EQ(get(h)->y, 202);
      w().remove(h);
    }
}

TEST_F(PickupsTest, PickupsPastY750VanishWithoutEffect) {
  for (const char* object : {"o_am", "o_slow_time"}) {
    SCOPED_TRACE(object);
    const Number shots = g()[var::SHOOTER];
    const Handle h = make(object, 480, 740);
    double last = 0;
    int frames = 0;
    while (get(h) && frames < 20) {
      last = get(h)->y;
      steps();
      ++frames;
    }
    ASSERT_EQ(get(h), nullptr);
    EXPECT_EQ(last, 752);  // the first height past 750 is its last
    EXPECT_EQ(count("o_shoot"), 0);
    EXPECT_EQ(g()[var::SHOOTER], shots);
  }
}

TEST_F(PickupsTest, PressOverAPickupAndAFlyerEndsInTheFlyersTint) {
  g()[var::BONUS] = 500;
  make("o_am", 480, 300);
  make("o_orel", 480, 300);
  const Number shots = g()[var::SHOOTER];
  tap(480, 300);
  EXPECT_EQ(g()[var::SHOOTER], shots + 10);
  EXPECT_EQ(g()[var::BONUS], 520);
  const auto flashes = all("o_shoot");
  ASSERT_EQ(flashes.size(), 2U);
  for (const Instance* f : flashes) EXPECT_EQ(f->tint, kSilver);
}

TEST_F(PickupsTest, CrateSpawnerDropsACrateEvery570FramesAtItsOwnHeight) {
  g()[var::TIMER] = 1000;
  make("o_bonus", 480, -40);
  std::vector<int> arrivals;
  std::set<uint64_t> known;
  for (int f = 1; f <= 570 * 3; ++f) {
    steps();
    for (const Instance* crate : all("o_am")) {
      if (!known.insert(crate->serial()).second) continue;
      arrivals.push_back(f);
      // Created at a random x from 0 to 800 and at the spawner's y; it has
      // fallen once already.
      EXPECT_GE(crate->x, 150);
      EXPECT_LE(crate->x, 800);
      EXPECT_EQ(crate->y, -38);
    }
  }
  EXPECT_EQ(arrivals, (std::vector<int>{570, 1140, 1710}));
}

}  // namespace
}  // namespace skyshot::test

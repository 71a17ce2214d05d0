// SPDX-License-Identifier: MIT
// Assembling the game: every object and room name a handler uses is looked up
// once, while the game is put together, and a name that is not there stops
// the program right then, saying which name it is. A kind's draw and
// any-press handlers are read off its class.
#include <gtest/gtest.h>

#include <memory>

#include "game/assemble.h"
#include "game/flyers/banners.h"
#include "game/flyers/flyer_kinds.h"
#include "game/level/catalogue.h"
#include "game/level/clock_gun.h"
#include "game/level/level_rooms.h"
#include "engine/manifest.h"
#include "engine/registry.h"
#include "engine/rooms.h"

#include "world_fixture.h"

namespace skyshot::test {
namespace {

class Plain : public Instance {};
class Draws : public Instance {
 public:
  void draw(World&) override {}
};
class DrawsThroughItsBase final : public Draws {};
class Releases : public Instance {
 public:
  void release(World&) override {}
};
class ReleasesThroughItsBase final : public Releases {};
class Hears final : public Instance {
 public:
  void anyPress(World&) override {}
};
class Presses final : public Instance {
 public:
  void press(World&) override {}
};

static_assert(!kDrawsItself<Plain> && !kHearsAnyPress<Plain>);
static_assert(kDrawsItself<Draws> && !kHearsAnyPress<Draws>);
static_assert(kDrawsItself<DrawsThroughItsBase>);
static_assert(kHearsAnyPress<Hears> && !kDrawsItself<Hears>);

TEST(Assembly, AKindDrawsItselfAndHearsEveryPressExactlyWhenItsClassSaysSo) {
  Registry registry;
  registry.add<Plain>("plain");
  registry.add<DrawsThroughItsBase>("draws");
  registry.add("hears", [] { return std::make_unique<Hears>(); });
  registry.add<ReleasesThroughItsBase>("releases");
  registry.add<Presses>("presses");
  registry.finalize(Manifest{});
  // Press or release handlers: only the kinds that have one are pressed.
  EXPECT_FALSE(registry.require("plain").hearsPress);
  EXPECT_FALSE(registry.require("draws").hearsPress);
  EXPECT_FALSE(registry.require("hears").hearsPress);
  EXPECT_TRUE(registry.require("releases").hearsPress);
  EXPECT_TRUE(registry.require("presses").hearsPress);
  // Of those, only a kind with a release handler hears a release.
  EXPECT_TRUE(registry.require("releases").hearsRelease);
  EXPECT_FALSE(registry.require("presses").hearsRelease);
  EXPECT_FALSE(registry.require("hears").hearsRelease);
  EXPECT_FALSE(registry.require("plain").drawsItself);
  EXPECT_FALSE(registry.require("plain").hearsAnyPress);
  EXPECT_TRUE(registry.require("draws").drawsItself);
  EXPECT_FALSE(registry.require("draws").hearsAnyPress);
  EXPECT_TRUE(registry.require("hears").hearsAnyPress);
  EXPECT_FALSE(registry.require("hears").drawsItself);
}

TEST(Assembly, TheGamesOwnKindsDrawAndHearAsTheirHandlersDo) {
  Registry registry;
  Rooms rooms(roomOrder());
  assembleGame(registry, rooms);
  registry.finalize(Manifest::builtIn());
  for (const LevelRecord& level : levels()) {
    EXPECT_TRUE(registry.require(level.clock).drawsItself) << level.clock;  // the HUD
    EXPECT_FALSE(registry.require(level.clock).hearsAnyPress) << level.clock;
    EXPECT_TRUE(registry.require(level.gun).hearsAnyPress) << level.gun;  // a shot per press
    EXPECT_FALSE(registry.require(level.gun).drawsItself) << level.gun;
  }
  for (const BannerKind& b : bannerKinds()) EXPECT_TRUE(registry.require(b.object).drawsItself);
  for (const FlyerKind& f : flyerKinds()) {
    EXPECT_FALSE(registry.require(f.object).drawsItself) << f.object;  // drawn by its sprite
    EXPECT_FALSE(registry.require(f.object).hearsAnyPress) << f.object;
    EXPECT_TRUE(registry.require(f.object).hearsPress) << f.object;  // a tap hits it
  }
  EXPECT_TRUE(registry.require("o_mini_taimer").drawsItself);  // "LOADING..."
  EXPECT_TRUE(registry.require("o_score_win").drawsItself);
}

TEST(Assembly, AKindAskedForBeforeItsRegistrationIsTheOneRegistered) {
  Registry registry;
  const Kind& early = registry.kind("later");
  registry.add<Draws>("later");
  registry.finalize(Manifest{});
  EXPECT_EQ(&early, &registry.require("later"));
  EXPECT_EQ(&early, &registry.kind("later"));
  EXPECT_TRUE(early.drawsItself);
  EXPECT_EQ(early.name, "later");
}

using AssemblyDeathTest = WorldFixture;

TEST_F(AssemblyDeathTest, AMisspeltObjectStopsTheAssemblyNamingIt) {
  // As a handler's kind() lookup at registration would, for a thaw or a removal.
  EXPECT_DEATH(
      {
        registry_.add<Plain>("o_pause");
        registry_.kind("o_paus");
        registry_.finalize(Manifest{});
      },
      "object 'o_paus', but no kind has that name");
}

TEST_F(AssemblyDeathTest, AMisspeltRoomStopsTheAssemblyNamingIt) {
  EXPECT_DEATH(rooms_.id("seasns"), "room 'seasns', but there is no such room");
  EXPECT_EQ(rooms_.id("seasons").index, rooms_.indexOf("seasons"));
}

TEST_F(AssemblyDeathTest, AMisspeltPlacementStopsTheAssemblyNamingRoomAndObject) {
  kind("a");
  rooms().place("menu", "a", 0, 0);
  rooms().place("menu", "b_typo", 0, 0);
  EXPECT_DEATH(build(), "room 'menu' places object 'b_typo', but no kind has that name");
}

TEST_F(AssemblyDeathTest, AMisspeltOverlapPartnerStopsTheAssembly) {
  kind("a", {}, {.overlapsWith = "nobody"});
  EXPECT_DEATH(build(), "overlaps with 'nobody', but no kind has that name");
}

TEST(AssemblyDeath, LevelPlayWithoutThePanelsItBringsUpStopsAtAssembly) {
  // The level clocks' judgement thaws the end panels' pieces: registered
  // without them, the game does not start with a thaw that does nothing.
  EXPECT_DEATH(
      {
        Registry registry;
        Rooms rooms(roomOrder());
        addLevelPlay(registry, rooms);
        registry.finalize(Manifest::builtIn());
      },
      "the game uses object 'o_lose_bg', but no kind has that name");
}

}  // namespace
}  // namespace skyshot::test

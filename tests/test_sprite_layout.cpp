// SPDX-License-Identifier: MIT
// Where the painters put a sprite: its origin at the instance's position, its
// box at the instance's scale (mirrored by a negative one), the letterbox's
// offset and scale, the size its art is rasterised at and the box drawn for
// missing art. And the manifest's sprite indices the draw commands use.
#include <gtest/gtest.h>

#include <string>

#include "backends/sprite_layout.h"
#include "game/assemble.h"
#include "engine/manifest.h"
#include "engine/rooms.h"

namespace skyshot {
namespace {

// 40 x 20 with its origin at (10, 5), away from the centre so that a wrong
// sign or a swapped axis shows.
SpriteInfo offCentre() {
  SpriteInfo info;
  info.width = 40;
  info.height = 20;
  info.originX = 10;
  info.originY = 5;
  return info;
}

void expectRect(const OutputRect& got, const OutputRect& want) {
  EXPECT_DOUBLE_EQ(got.x, want.x);
  EXPECT_DOUBLE_EQ(got.y, want.y);
  EXPECT_DOUBLE_EQ(got.w, want.w);
  EXPECT_DOUBLE_EQ(got.h, want.h);
}

TEST(SpriteLayout, PlacesTheBoxAroundTheOriginInOutputPixels) {
  struct Case {
    const char* what;
    double outW, outH;  // the output the room is letterboxed into
    double x, y, scale;
    OutputRect dst;
    int rasterW, rasterH;
    bool flip;
  };
  const Case cases[] = {
      {"origin at the position", 960, 540, 200, 100, 1, {190, 95, 40, 20}, 40, 20, false},
      {"twice the size about the origin", 960, 540, 200, 100, 2, {180, 90, 80, 40}, 80, 40, false},
      // 97.5 lands on a whole pixel; at an eighth-step scale it covers its raster exactly.
      {"half the size", 960, 540, 200, 100, 0.5, {195, 98, 20, 10}, 20, 10, false},
      // 0.8 rasterises at 0.875 (35 x 17.5 -> 18) and is drawn shrunk to 32 x 16.
      {"between eighths", 960, 540, 200, 100, 0.8, {192, 96, 32, 16}, 35, 18, false},
      // Mirrored about the origin: the origin is now 10 from the right edge.
      {"negative scale turns it", 960, 540, 200, 100, -1, {170, 85, 40, 20}, 40, 20, true},
      {"bars on the sides", 1280, 540, 200, 100, 1, {350, 95, 40, 20}, 40, 20, false},
      {"bars above and below", 960, 1080, 200, 100, 1, {190, 365, 40, 20}, 40, 20, false},
      {"twice the output", 1920, 1080, 200, 100, 1, {380, 190, 80, 40}, 80, 40, false},
      {"half the output", 480, 270, 200, 100, 1, {95, 48, 20, 10}, 20, 10, false},
  };
  const SpriteInfo info = offCentre();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const SpritePlacement p = placeSprite(fitRoom(k.outW, k.outH), info, k.x, k.y, k.scale);
    expectRect(p.dst, k.dst);
    EXPECT_EQ(p.rasterW, k.rasterW);
    EXPECT_EQ(p.rasterH, k.rasterH);
    EXPECT_EQ(p.flip, k.flip);
  }
}

TEST(SpriteLayout, TinySpritesStillRasteriseToAPixel) {
  SpriteInfo dot = offCentre();
  dot.width = dot.height = 2;
  const SpritePlacement p = placeSprite(fitRoom(480, 270), dot, 10, 10, 0.01);
  EXPECT_EQ(p.rasterW, 1);  // 2 * 0.125 * 0.5 = an eighth of a pixel
  EXPECT_EQ(p.rasterH, 1);
}

TEST(SpriteLayout, RasterScaleIsTheNextEighthUp) {
  struct Case {
    double scale, raster;
  };
  const Case cases[] = {
      {1, 1},         {2, 2},        {0.5, 0.5}, {0.8, 0.875},   {1.01, 1.125},
      {0.125, 0.125}, {0.01, 0.125}, {0, 0.125}, {1 + 1e-12, 1},  // rounding noise
      {3.3, 3.375},
  };
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(rasterScale(k.scale), k.raster) << k.scale;
}

TEST(SpriteLayout, RasterIsNeverSmallerThanTheSpriteIsDrawn) {
  // A popup growing smoothly from nothing to twice its size: its raster is
  // always at least as big as what is drawn, and at most an eighth bigger.
  for (int step = 1; step <= 2000; ++step) {
    const double s = step / 1000.0;
    const double r = rasterScale(s);
    ASSERT_GE(r, s - 1e-9) << s;
    ASSERT_LE(r, std::max(0.125, s + 0.125)) << s;
  }
}

TEST(SpriteLayout, BackgroundFillsTheRoomsBox) {
  const SpritePlacement p = placeBackground(fitRoom(1280, 540));
  expectRect(p.dst, {160, 0, 960, 540});
  EXPECT_EQ(p.rasterW, 960);
  EXPECT_EQ(p.rasterH, 540);
  EXPECT_FALSE(p.flip);
  const SpritePlacement hd = placeBackground(fitRoom(1920, 1200));
  expectRect(hd.dst, {0, 60, 1920, 1080});
  EXPECT_EQ(hd.rasterW, 1920);
  EXPECT_EQ(hd.rasterH, 1080);
}

TEST(SpriteLayout, MissingArtIsASquareCentredOnThePosition) {
  struct Case {
    double outW, outH, x, y, scale;
    OutputRect box;
  };
  const Case cases[] = {
      {960, 540, 480, 270, 1, {456, 246, 48, 48}},
      {960, 540, 480, 270, -0.5, {468, 258, 24, 24}},  // a mirrored sprite's box is no smaller
      {1280, 540, 480, 270, 1, {616, 246, 48, 48}},
      {1920, 1080, 480, 270, 1, {912, 492, 96, 96}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.outW) + "x" + std::to_string(k.outH) + " scale " +
                 std::to_string(k.scale));
    expectRect(missingBox(fitRoom(k.outW, k.outH), k.x, k.y, k.scale), k.box);
  }
}

// ---- sprite indices -----------------------------------------------------------

TEST(SpriteIds, FollowTheManifestsLinesAndNameTheirEntry) {
  const Manifest m = Manifest::parse(
      "# art\n"
      "o_a a.svg 10 10 5 5 0\n"
      "this line is broken\n"
      "o_b b1.svg,b2.svg 20 10 0 0 3\n"
      "o_a a2.svg 30 30 15 15 1\n"  // listed again: replaces the entry, keeps its index
      "o_c c.svg 5 5 0 0 0\n");
  ASSERT_EQ(m.entries().size(), 3u);
  struct Case {
    const char* name;
    SpriteId id;
    double width;
  };
  const Case cases[] = {{"o_a", 0, 30}, {"o_b", 1, 20}, {"o_c", 2, 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(m.idOf(k.name), k.id);
    EXPECT_EQ(m.name(k.id), k.name);
    ASSERT_NE(m.at(k.id), nullptr);
    EXPECT_EQ(m.at(k.id)->id, k.id);
    EXPECT_EQ(m.at(k.id)->width, k.width);
    EXPECT_EQ(m.find(k.name), m.at(k.id));
  }
  EXPECT_EQ(m.idOf("o_d"), kNoSprite);
  EXPECT_EQ(m.find("o_d"), nullptr);
  EXPECT_EQ(m.at(kNoSprite), nullptr);
  EXPECT_EQ(m.at(3), nullptr);
  EXPECT_EQ(m.name(kNoSprite), "");
}

TEST(SpriteIds, EveryRoomsBackgroundIsInTheGamesManifest) {
  // A room whose background is not listed would show plain sky.
  const Rooms rooms(roomOrder());
  for (int i = 0; i < rooms.size(); ++i) {
    const RoomDef& room = rooms.byIndex(i);
    EXPECT_NE(Manifest::builtIn().idOf(room.background), kNoSprite) << room.name;
  }
}

}  // namespace
}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The SDL painter, checked pixel by pixel through the software renderer: where
// sprites land, how tints and frames apply, the letterbox, texts, placeholders
// for missing art, the house-ad boxes and the screenshot file.
#if __has_include(<SDL.h>)

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/draw_list.h"
#include "backends/sdl/assets.h"
#include "game/game.h"
#include "engine/letterbox.h"
#include "backends/sdl/painter.h"
#include "backends/sdl/screenshot.h"
#include "backends/sdl/services_sdl.h"

namespace skyshot {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kSkyBlue{112, 182, 232};  // the painter's plain sky

// A solid rectangle as an SVG picture.
std::string solidSvg(int w, int h, const char* fill) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
         "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" fill=\"" + fill + "\"/></svg>";
}

bool near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult pixelIs(const SoftwareCanvas& c, int x, int y, Rgb want) {
  const Rgb got = c.pixel(x, y);
  if (near(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", " << int(got.g) << ", "
         << int(got.b) << "), expected (" << int(want.r) << ", " << int(want.g) << ", "
         << int(want.b) << ")";
}

// A folder of test sprites with its own manifest, and the game's real fonts.
class PainterTest : public ::testing::Test {
 protected:
  static constexpr const char* kManifest =
      "# test art\n"
      "white   white.svg          40 20   10 5   0\n"
      "grey    grey.svg           40 40   20 20  0\n"
      "flag    red.svg,blue.svg   20 20   0 0    0\n"
      "bg_test green.svg          960 540 0 0    0\n"
      "corner  white.svg          40 20   0 0    0\n";

  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skyshot_painter_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    write("white.svg", solidSvg(40, 20, "#ffffff"));
    write("grey.svg", solidSvg(40, 40, "#808080"));
    write("red.svg", solidSvg(20, 20, "#ff0000"));
    write("blue.svg", solidSvg(20, 20, "#0000ff"));
    write("green.svg", solidSvg(960, 540, "#00ff00"));
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// The index of a test sprite in the test manifest.
  static SpriteId id(std::string_view name) {
    static const Manifest manifest = Manifest::parse(kManifest);
    return manifest.idOf(name);
  }
  /// An index the test manifest does not have: drawn as missing art.
  static constexpr SpriteId kUnlisted = 999;

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
  }

  PainterAssets assets(const char* manifest = kManifest) {
    PainterAssets a;
    std::string error;
    EXPECT_TRUE(loadAssets(assetDirectory(), a, error)) << error;
    a.manifest = Manifest::parse(manifest);
    a.spriteDir = dir_.string();
    return a;
  }

  // A canvas of w x h with the test art loaded.
  std::unique_ptr<SoftwareCanvas> canvas(int w = 960, int h = 540) {
    auto c = std::make_unique<SoftwareCanvas>(w, h);
    std::string error;
    EXPECT_TRUE(c->load(assets(), error)) << error;
    return c;
  }

  fs::path dir_;
};

// ---- the shell's notice -------------------------------------------------------

// The notice is a dark strip along the bottom of the room's box with the text
// in it, over the picture; the rest of the picture is untouched.
TEST_F(PainterTest, NoticeIsAStripAlongTheBottom) {
  for (const auto& [w, h] : {std::pair{960, 540}, std::pair{1200, 540}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto c = canvas(w, h);
    const Letterbox box = fitRoom(w, h);
    const int left = static_cast<int>(box.left);
    c->paint(DrawList{});
    ASSERT_TRUE(pixelIs(*c, left + 2, h - 2, kSkyBlue));
    c->painter().drawNotice("Progress cannot be saved (the disk is full); it is kept until you quit.");
    const Rgb corner = c->pixel(left + 2, h - 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 250) << "a dark strip at the bottom";
    EXPECT_TRUE(pixelIs(*c, left + 2, h / 2, kSkyBlue)) << "the picture above stays";
    if (left > 0) {
      EXPECT_TRUE(pixelIs(*c, left / 2, h - 2, kBlack)) << "not over the bars";
    }
    int lit = 0;
    for (int x = left; x < left + static_cast<int>(box.width); ++x) {
      for (int y = h - 24; y < h; ++y) {
        const Rgb p = c->pixel(x, y);
        if (p.r > 200 && p.g > 150 && p.b < 150) ++lit;
      }
    }
    EXPECT_GT(lit, 100) << "the text is drawn in the strip";
  }
}

// ---- sprites ----------------------------------------------------------------

TEST_F(PainterTest, TintMultipliesTheSpritesColour) {
  struct Case {
    const char* sprite;
    Rgb tint;
    Rgb want;
  };
  const Case cases[] = {
      {"white", {255, 255, 255}, {255, 255, 255}},
      {"white", {200, 100, 50}, {200, 100, 50}},
      {"grey", {255, 0, 255}, {128, 0, 128}},
      {"grey", {128, 128, 128}, {64, 64, 64}},
  };
  auto c = canvas();
  for (const Case& k : cases) {
    DrawList list;
    list.setBackground(id("bg_test"));
    list.sprite(id(k.sprite), 480, 270, 1, k.tint, 0);
    c->paint(list);
    EXPECT_TRUE(pixelIs(*c, 480, 270, k.want)) << k.sprite;
  }
}

TEST_F(PainterTest, OriginSitsAtThePositionAndScalesWithTheSprite) {
  // "white" is 40 x 20 with its origin at (10, 5): at scale s it covers
  // x - 10s .. x + 30s and y - 5s .. y + 15s.
  const double scales[] = {1.0, 2.0, 0.5, 0.8};
  auto c = canvas();
  for (double s : scales) {
    DrawList list;
    list.setBackground(id("bg_test"));
    list.sprite(id("white"), 200, 100, s, kWhite, 0);
    c->paint(list);
    const int left = static_cast<int>(200 - 10 * s), right = static_cast<int>(200 + 30 * s);
    const int top = static_cast<int>(100 - 5 * s), bottom = static_cast<int>(100 + 15 * s);
    SCOPED_TRACE("scale " + std::to_string(s));
    EXPECT_TRUE(pixelIs(*c, left + 1, top + 1, kWhite));
    EXPECT_TRUE(pixelIs(*c, right - 2, bottom - 2, kWhite));
    EXPECT_TRUE(pixelIs(*c, left - 2, top + 1, {0, 255, 0}));
    EXPECT_TRUE(pixelIs(*c, right + 2, bottom - 2, {0, 255, 0}));
    EXPECT_TRUE(pixelIs(*c, left + 1, bottom + 2, {0, 255, 0}));
  }
}

TEST_F(PainterTest, SubimageCyclesThroughTheFrames) {
  struct Case {
    int subimage;
    Rgb want;
  };
  const Case cases[] = {
      {0, {255, 0, 0}}, {1, {0, 0, 255}}, {2, {255, 0, 0}}, {7, {0, 0, 255}}, {-1, {0, 0, 255}}};
  auto c = canvas();
  for (const Case& k : cases) {
    DrawList list;
    list.sprite(id("flag"), 100, 100, 1, kWhite, k.subimage);
    c->paint(list);
    EXPECT_TRUE(pixelIs(*c, 110, 110, k.want)) << "subimage " << k.subimage;
  }
}

TEST_F(PainterTest, LaterCommandsDrawOverEarlierOnes) {
  auto c = canvas();
  DrawList list;
  list.sprite(id("flag"), 100, 100, 1, kWhite, 0);
  list.sprite(id("flag"), 110, 100, 1, kWhite, 1);
  c->paint(list);
  EXPECT_TRUE(pixelIs(*c, 105, 110, {255, 0, 0}));
  EXPECT_TRUE(pixelIs(*c, 115, 110, {0, 0, 255}));
}

TEST_F(PainterTest, RoomWithoutBackgroundShowsPlainSky) {
  auto c = canvas();
  c->paint(DrawList{});
  EXPECT_TRUE(pixelIs(*c, 5, 5, kSkyBlue));
  EXPECT_TRUE(pixelIs(*c, 955, 535, kSkyBlue));
}

TEST_F(PainterTest, SpriteWithoutArtIsALabelledBox) {
  auto c = canvas();
  DrawList list;
  list.setBackground(id("bg_test"));
  list.sprite(kUnlisted, 480, 270, 1, kWhite, 0);
  c->paint(list);
  // A translucent magenta box, 48 x 48 around the position, with an outline.
  const Rgb inside = c->pixel(480 - 20, 270 - 20);
  EXPECT_GT(inside.r, 60);
  EXPECT_LT(inside.g, 255 - 40);
  EXPECT_TRUE(pixelIs(*c, 480 - 24, 270, {255, 0, 200}));  // the outline
  EXPECT_TRUE(pixelIs(*c, 480 - 30, 270, {0, 255, 0}));    // outside it
  // The label: some white text pixels in the middle of the box.
  int white = 0;
  for (int y = 262; y < 278; ++y)
    for (int x = 460; x < 500; ++x) white += near(c->pixel(x, y), kWhite, 40);
  EXPECT_GT(white, 10);
}

TEST_F(PainterTest, MissingBackgroundIsALabelledRoom) {
  auto c = canvas();
  DrawList list;
  list.setBackground(kUnlisted);
  c->paint(list);
  EXPECT_TRUE(pixelIs(*c, 0, 270, {255, 0, 200}));   // the outline along the room's edge
  EXPECT_FALSE(near(c->pixel(100, 100), kSkyBlue));  // tinted over the sky
}

// ---- the letterbox ------------------------------------------------------------

TEST(Letterbox, MapsOutputPointsToRoomPixels) {
  struct Case {
    double w, h, px, py;
    bool inside;
    double rx, ry;
  };
  const Case cases[] = {
      {960, 540, 0, 0, true, 0, 0},
      {960, 540, 959.5, 539.5, true, 959.5, 539.5},
      {960, 540, 960, 100, false, 0, 0},       // just off the right edge
      {1920, 1080, 960, 540, true, 480, 270},  // twice the size
      {1280, 540, 100, 270, false, 0, 0},      // on the left bar (160 wide)
      {1280, 540, 160, 270, true, 0, 270},
      {1280, 540, 1119, 10, true, 959, 10},
      {1280, 540, 1120, 10, false, 0, 0},  // on the right bar
      {960, 1080, 480, 200, false, 0, 0},  // on the top bar (270 high)
      {960, 1080, 480, 540, true, 480, 270},
      {480, 270, 240, 135, true, 480, 270},  // half the size
      {0, 0, 0, 0, false, 0, 0},             // a window with no area
  };
  for (const Case& k : cases) {
    double rx = 0, ry = 0;
    const bool inside = toRoom(fitRoom(k.w, k.h), k.px, k.py, rx, ry);
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h) + " at " + std::to_string(k.px) +
                 "," + std::to_string(k.py));
    ASSERT_EQ(inside, k.inside);
    if (inside) {
      EXPECT_NEAR(rx, k.rx, 1e-9);
      EXPECT_NEAR(ry, k.ry, 1e-9);
    }
  }
}

TEST_F(PainterTest, WideOutputGetsBarsAndClipsTheRoom) {
  auto c = canvas(1280, 540);  // 160 px bars left and right
  DrawList list;
  list.setBackground(id("bg_test"));
  list.sprite(id("corner"), -20, 100, 1, kWhite, 0);  // half outside the room's left edge
  c->paint(list);
  EXPECT_TRUE(pixelIs(*c, 150, 270, kBlack));
  EXPECT_TRUE(pixelIs(*c, 1130, 270, kBlack));
  EXPECT_TRUE(pixelIs(*c, 161, 270, {0, 255, 0}));
  EXPECT_TRUE(pixelIs(*c, 165, 105, kWhite));  // the part inside the room
  EXPECT_TRUE(pixelIs(*c, 150, 105, kBlack));  // nothing spills onto the bar
}

TEST_F(PainterTest, HighResolutionOutputRasterisesAtItsOwnSize) {
  auto c = canvas(1920, 1080);
  DrawList list;
  list.setBackground(id("bg_test"));
  list.sprite(id("corner"), 100, 100, 1, kWhite, 0);  // 40 x 20 room pixels
  c->paint(list);
  EXPECT_TRUE(pixelIs(*c, 201, 201, kWhite));
  EXPECT_TRUE(pixelIs(*c, 278, 238, kWhite));  // 80 x 40 output pixels
  EXPECT_TRUE(pixelIs(*c, 282, 220, {0, 255, 0}));
  EXPECT_TRUE(pixelIs(*c, 240, 242, {0, 255, 0}));
}

// ---- texts ------------------------------------------------------------------

// The bounding box of the pixels that differ from `ground`.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};
Ink inkOf(const SoftwareCanvas& c, int w, int h, Rgb ground, bool onlyNearColour = false,
          Rgb colour = kBlack) {
  Ink ink;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb p = c.pixel(x, y);
      if (onlyNearColour ? !near(p, colour, 10) : near(p, ground, 8)) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

TEST_F(PainterTest, TextIsDrawnWithItsTopLeftAtThePoint) {
  auto c = canvas();
  for (std::string_view font : Game::fonts()) {
    DrawList list;
    list.setBackground(id("bg_test"));
    list.text(font, "30", 445, 25, {255, 0, 0}, 1);
    c->paint(list);
    // The letters in their own colour (an outline may edge them in dark).
    const Ink ink = inkOf(*c, 960, 540, {0, 255, 0}, true, {255, 0, 0});
    SCOPED_TRACE(std::string(font));
    ASSERT_GT(ink.count, 30);
    EXPECT_GE(ink.left, 445);
    EXPECT_LT(ink.left, 445 + 12);  // the first digit starts at the point
    EXPECT_GE(ink.top, 25);
    EXPECT_LT(ink.bottom, 25 + 80);
    const Ink all = inkOf(*c, 960, 540, {0, 255, 0});
    EXPECT_GE(all.left, 445 - 4);  // and nothing else is drawn far from them
    EXPECT_GE(all.top, 25 - 4);
  }
}

TEST_F(PainterTest, TextWithAlphaZeroLeavesNoMark) {
  auto c = canvas();
  DrawList list;
  list.setBackground(id("bg_test"));
  list.text("Timer", "LOADING...", 400, 420, kWhite, 0);
  c->paint(list);
  EXPECT_EQ(inkOf(*c, 960, 540, {0, 255, 0}).count, 0);
}

TEST_F(PainterTest, EveryTextOfTheGameFitsItsPlace) {
  // The longest texts each font draws, at the places the game draws them.
  struct Case {
    const char* font;
    const char* text;
    int x, y;
    int maxRight, maxBottom;
  };
  const Case cases[] = {
      {"Timer", "120", 445, 25, 960, 150},  // the clock, under the top edge
      {"Timer", "LOADING...", 400, 420, 960, 540},
      {"BadaBoom", "99999", 15, 15, 440, 150},  // the score, left of the clock
      {"AMMO", "100", 145, 445, 960, 540},      // the ammunition, above the bottom
      {"AMMO", "Triple Kill", 480, 270, 960, 430},
      {"AMMO", "Ultra Kill", 480, 270, 960, 430},
      {"PauseScore", "99999", 455, 227, 700, 330},
      {"Menu_score", "99999", 825, 307, 960, 360},  // the dawn column, at the right
  };
  auto c = canvas();
  for (const Case& k : cases) {
    DrawList list;
    list.setBackground(id("bg_test"));
    list.text(k.font, k.text, k.x, k.y, kWhite, 1);
    c->paint(list);
    const Ink ink = inkOf(*c, 960, 540, {0, 255, 0});
    SCOPED_TRACE(std::string(k.font) + " '" + k.text + "'");
    ASSERT_GT(ink.count, 0);
    EXPECT_LT(ink.right, k.maxRight);
    EXPECT_LT(ink.bottom, k.maxBottom);
  }
}

TEST_F(PainterTest, RenderedTextsAreKeptAndBounded) {
  auto c = canvas();
  DrawList hud;
  hud.text("Timer", "30", 445, 25, {255, 0, 0}, 1);
  hud.text("BadaBoom", "120", 15, 15, kWhite, 1);
  hud.text("AMMO", "20", 145, 445, kWhite, 1);
  c->paint(hud);
  const size_t kept = c->painter().cachedTexts();
  EXPECT_GE(kept, 3u);
  for (int frame = 0; frame < 10; ++frame) c->paint(hud);
  EXPECT_EQ(c->painter().cachedTexts(), kept);  // the same three, not new ones per frame

  for (int n = 0; n < 1000; ++n) {
    DrawList score;
    score.text("BadaBoom", std::to_string(n), 15, 15, kWhite, 1);
    c->paint(score);
  }
  EXPECT_LE(c->painter().cachedTexts(), 256u);
  // Texts evicted from the cache still draw.
  c->paint(hud);
  EXPECT_GT(inkOf(*c, 960, 540, kSkyBlue).count, 100);
}

TEST_F(PainterTest, RasterisedSpritesAreKeptAndBounded) {
  auto c = canvas(480, 270);  // half size: each eighth of scale is a size of its own
  DrawList flags;
  flags.sprite(id("flag"), 100, 100, 1, kWhite, 0);
  flags.sprite(id("flag"), 200, 100, 1, kWhite, 1);
  c->paint(flags);
  const size_t kept = c->painter().cachedSprites();
  EXPECT_EQ(kept, 2u);  // one raster per frame file
  for (int frame = 0; frame < 10; ++frame) c->paint(flags);
  EXPECT_EQ(c->painter().cachedSprites(), kept);

  // A popup growing an eighth at a time, well past the number of rasters kept.
  for (int eighths = 1; eighths <= 420; ++eighths) {
    DrawList grow;
    grow.sprite(id("flag"), 0, 0, eighths / 8.0, kWhite, 0);
    c->paint(grow);
  }
  EXPECT_LE(c->painter().cachedSprites(), 400u);
  // Rasters evicted from the cache still draw.
  c->paint(flags);
  EXPECT_TRUE(pixelIs(*c, 55, 55, {255, 0, 0}));
  EXPECT_TRUE(pixelIs(*c, 105, 55, {0, 0, 255}));
}

// ---- loading ----------------------------------------------------------------

TEST_F(PainterTest, LoadNamesTheMissingOrDamagedFile) {
  write("broken.svg", "this is not a picture");
  struct Case {
    const char* manifest;
    const char* mentions;
  };
  const Case cases[] = {
      {"o_gone  nowhere.svg  10 10 5 5 0\n", "nowhere.svg"},
      {"o_anim  white.svg,nowhere2.svg  10 10 5 5 0\n", "nowhere2.svg"},
      {"o_junk  broken.svg  10 10 5 5 0\n", "broken.svg"},
  };
  for (const Case& k : cases) {
    SoftwareCanvas c;
    std::string error;
    EXPECT_FALSE(c.load(assets(k.manifest), error)) << k.manifest;
    EXPECT_NE(error.find(k.mentions), std::string::npos) << error;
  }
}

TEST_F(PainterTest, LoadNamesAMissingFont) {
  PainterAssets a = assets();
  a.fonts[0].file = "NoSuchFont.ttf";
  SoftwareCanvas c;
  std::string error;
  EXPECT_FALSE(c.load(std::move(a), error));
  EXPECT_NE(error.find("NoSuchFont.ttf"), std::string::npos) << error;
}

TEST(FontList, RejectsWhatTheGameCannotUse) {
  const std::string complete =
      "Timer a.otf 40\nBadaBoom a.otf 40\nAMMO a.otf 40\nPauseScore a.otf 40\n"
      "Menu_score a.otf 28\nLabel b.ttf 14\n";
  struct Case {
    std::string text;
    const char* mentions;  // null: accepted
  };
  const Case cases[] = {
      {complete, nullptr},
      {"# comment\n\n" + complete, nullptr},
      {"Timer a.otf\n" + complete, "line 1"},
      {"Timer a.otf 0\n" + complete, "line 1"},
      {complete + "Timer a.otf 40\n", "twice"},
      {complete + "Extra a.otf 40 9\n", "line 7"},
      {"BadaBoom a.otf 40\nAMMO a.otf 40\nPauseScore a.otf 40\nMenu_score a.otf 28\nLabel b.ttf "
       "14\n",
       "Timer"},
      {"Timer a.otf 40\nBadaBoom a.otf 40\nAMMO a.otf 40\nPauseScore a.otf 40\nMenu_score a.otf "
       "28\n",
       "Label"},
  };
  for (const Case& k : cases) {
    std::vector<FontSpec> fonts;
    std::string error;
    const bool ok = parseFontList(k.text, Game::fonts(), fonts, error);
    EXPECT_EQ(ok, k.mentions == nullptr) << k.text << " -> " << error;
    if (k.mentions) {
      EXPECT_NE(error.find(k.mentions), std::string::npos) << error;
    }
  }
}

TEST(FontList, TheGamesListLoads) {
  PainterAssets a;
  std::string error;
  ASSERT_TRUE(loadAssets(assetDirectory(), a, error, Game::fonts())) << error;
  SoftwareCanvas c;
  a.manifest = Manifest::parse("");
  EXPECT_TRUE(c.load(std::move(a), error)) << error;
}

// ---- house ads --------------------------------------------------------------

TEST_F(PainterTest, AdSlotsShowWhereAskedUntilHidden) {
  auto c = canvas();
  SdlAds ads;
  ads.hide(1);  // hiding a hidden slot is harmless
  ads.show(1, 300, 0);
  DrawList list;
  list.setBackground(id("bg_test"));
  c->paint(list);
  ads.draw(c->renderer(), c->painter(), 1.0);
  EXPECT_FALSE(near(c->pixel(305, 30), {0, 255, 0}, 20));  // slot 1: 360 x 60 from (300, 0)
  EXPECT_FALSE(near(c->pixel(655, 55), {0, 255, 0}, 20));
  EXPECT_TRUE(pixelIs(*c, 295, 30, {0, 255, 0}));
  EXPECT_TRUE(pixelIs(*c, 400, 65, {0, 255, 0}));

  ads.hide(1);
  ads.hide(1);
  c->paint(list);
  ads.draw(c->renderer(), c->painter(), 1.0);
  EXPECT_TRUE(pixelIs(*c, 305, 30, {0, 255, 0}));
  EXPECT_FALSE(ads.shown(1));
}

TEST_F(PainterTest, AdSlotsScaleToOutputPixels) {
  auto c = canvas(1920, 1080);
  SdlAds ads;
  ads.show(1, 300, 0);
  c->paint(DrawList{});
  ads.draw(c->renderer(), c->painter(), 2.0);  // two output pixels per display pixel
  EXPECT_FALSE(near(c->pixel(1310, 110), kSkyBlue, 20));
  EXPECT_TRUE(pixelIs(*c, 1330, 110, kSkyBlue));
}

// ---- screenshots --------------------------------------------------------------

TEST_F(PainterTest, ScreenshotIsTheFramesPicture) {
  DrawList list;
  list.setBackground(id("bg_test"));
  list.sprite(id("corner"), 100, 100, 1, {255, 0, 0}, 0);
  auto c = canvas();
  c->paint(list);
  const fs::path png = dir_ / "shot.png";
  std::string error;
  ASSERT_TRUE(c->savePng(png.string(), error)) << error;
  SDL_Surface* back = IMG_Load(png.string().c_str());
  ASSERT_NE(back, nullptr) << IMG_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(back);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(rgb->w, 960);
  EXPECT_EQ(rgb->h, 540);
  auto at = [&](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
    return Rgb{p[0], p[1], p[2]};
  };
  EXPECT_TRUE(near(at(110, 110), {255, 0, 0}));
  EXPECT_TRUE(near(at(500, 300), {0, 255, 0}));
  SDL_FreeSurface(rgb);
}

TEST_F(PainterTest, FailedScreenshotLeavesNoFile) {
  auto c = canvas();
  c->paint(DrawList{});
  fs::create_directories(dir_ / "a_folder");
  const std::string cases[] = {
      (dir_ / "no_such_folder" / "shot.png").string(),
      (dir_ / "a_folder").string(),  // a folder is not a file
      "",
  };
  for (const std::string& path : cases) {
    std::string error;
    EXPECT_FALSE(c->savePng(path, error)) << path;
    EXPECT_FALSE(error.empty());
    if (!path.empty()) {
      EXPECT_NE(error.find(path), std::string::npos) << error;
    }
  }
  // Nothing half-written anywhere: only the folders and the test art remain.
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(entry.is_directory() || name.ends_with(".svg")) << name;
  }
}

TEST(Screenshot, WritesWithTheGamesOwnAssetsAndNoDisplay) {
  // The assets next to the test binary, with no video subsystem started.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  const fs::path png =
      fs::temp_directory_path() / ("skyshot_shot_" + std::to_string(getpid()) + ".png");
  DrawList list;
  list.text("Timer", "30", 445, 25, {255, 0, 0}, 1);
  std::string error;
  ASSERT_TRUE(writeScreenshot(list, png.string(), error)) << error;
  EXPECT_GT(fs::file_size(png), 100u);
  EXPECT_FALSE(writeScreenshot(list, (png.parent_path() / "none" / "x.png").string(), error));
  EXPECT_NE(error.find("none"), std::string::npos) << error;
  fs::remove(png);
}

}  // namespace
}  // namespace skyshot

#endif  // __has_include(<SDL.h>)

// SPDX-License-Identifier: MIT
// How the art lies around what the game puts on screen. The scores and the
// plates behind them: on the four level selects, the win and lose panels and
// the pause overlay, every score from one digit to five sits inside its plate,
// with room to spare, and about its middle. The text's
// place comes from the frame's draws, the plate from the sprite that holds it
// (the <rect id="score_plate..."> in its SVG, placed by the manifest), and the
// letters' ink from the game's own font at its size.
#if __has_include(<SDL_ttf.h>)

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "backends/sdl/assets.h"
#include "game/level/level_start.h"
#include "game_fixture.h"

namespace skyshot::test {
namespace {

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  double cx() const { return (left + right) / 2; }
  double cy() const { return (top + bottom) / 2; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

// Scores from the narrowest to the widest of each length.
const std::vector<Number> kScores = {0, 1, 8, 11, 88, 111, 588, 1111, 4567, 8888, 11111, 58888, 99999};

constexpr double kMargin = 4;    // at least this much plate around the ink, every side
constexpr double kCentreY = 3;   // the ink's middle this close to the plate's, up and down

class ScorePlateTest : public GameFixture {
 protected:
  static void SetUpTestSuite() { TTF_Init(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(loadAssets(assetDirectory(), assets_, error)) << error;
  }
  void TearDown() override {
    for (auto& [key, font] : opened_) TTF_CloseFont(font);
  }

  const FontSpec& font(std::string_view name) {
    for (const FontSpec& f : assets_.fonts)
      if (f.name == name) return f;
    ADD_FAILURE() << "no font " << name;
    return assets_.fonts.front();
  }

  TTF_Font* open(const FontSpec& f, int outline) {
    const std::string key = f.name + "/" + std::to_string(outline);
    for (auto& [k, font] : opened_)
      if (k == key) return font;
    TTF_Font* font = TTF_OpenFont((assets_.fontDir + "/" + f.file).c_str(), f.size);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);  // as the painter draws
    if (outline > 0) TTF_SetFontOutline(font, outline);
    opened_.emplace_back(key, font);
    return font;
  }

  // The box of the pixels the text covers, drawn with its top left at (x, y):
  // the letters and, for outlined fonts, their dark edge around them.
  Box ink(std::string_view fontName, const std::string& text, double x, double y) {
    const FontSpec& f = font(fontName);
    Box box{1e9, 1e9, -1e9, -1e9};
    std::vector<int> outlines = {0};
    if (f.outline > 0) outlines.push_back(f.outline);
    for (int outline : outlines) {
      TTF_Font* face = open(f, outline);
      if (!face) {
        ADD_FAILURE() << "cannot open " << f.file << ": " << TTF_GetError();
        return box;
      }
      SDL_Surface* s = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) continue;
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      const auto* px = static_cast<const Uint8*>(rgba->pixels);
      for (int row = 0; row < rgba->h; ++row)
        for (int col = 0; col < rgba->w; ++col)
          if (px[row * rgba->pitch + col * 4 + 3] > 96) {
            const double gx = x - outline + col, gy = y - outline + row;
            box.left = std::min(box.left, gx);
            box.top = std::min(box.top, gy);
            box.right = std::max(box.right, gx + 1);
            box.bottom = std::max(box.bottom, gy + 1);
          }
      SDL_FreeSurface(rgba);
    }
    return box;
  }

  // Every <rect id="score_plate..."> of a sprite drawn with its origin at (x, y),
  // in room pixels, left to right.
  std::vector<Box> plates(std::string_view sprite, double x, double y) {
    const SpriteInfo* info = assets_.manifest.find(sprite);
    if (!info) {
      ADD_FAILURE() << "no sprite " << sprite;
      return {};
    }
    std::string svg, error;
    if (!readFile(assets_.spriteDir + "/" + info->files.front(), svg, error)) {
      ADD_FAILURE() << error;
      return {};
    }
    std::smatch m;
    double scale = 1;
    if (std::regex_search(svg, m, std::regex(R"(<svg[^>]*\bwidth="([0-9.]+)\")")))
      scale = info->width / std::stod(m[1]);
    std::vector<Box> out;
    const std::regex rect(R"(<rect\b[^>]*\bid="score_plate[^"]*"[^>]*>)");
    auto attr = [](const std::string& tag, const char* name) {
      std::smatch a;
      const std::regex re(std::string("\\b") + name + "=\"(-?[0-9.]+)\"");
      return std::regex_search(tag, a, re) ? std::stod(a[1]) : 0.0;
    };
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
         ++it) {
      const std::string tag = it->str();
      const double left = x - info->originX + attr(tag, "x") * scale;
      const double top = y - info->originY + attr(tag, "y") * scale;
      out.push_back(Box{left, top, left + attr(tag, "width") * scale,
                        top + attr(tag, "height") * scale});
    }
    std::sort(out.begin(), out.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    return out;
  }

  // The texts of the last frame in one font, left to right (one per plate; the
  // panels' second, darker copy lies 2 pixels above the first and is taken with it).
  std::vector<Box> texts(std::string_view fontName, std::string& shown) {
    std::vector<std::pair<double, Box>> found;
    for (const DrawCmd& c : game().picture().commands()) {
      if (c.kind != DrawCmd::Kind::Text || c.font(game().picture()) != fontName) continue;
      shown = c.text(game().picture());
      const Box b = ink(fontName, std::string(c.text(game().picture())), c.x, c.y);
      auto same = std::find_if(found.begin(), found.end(),
                               [&](const auto& f) { return std::abs(f.first - c.x) < 1; });
      if (same == found.end()) {
        found.emplace_back(c.x, b);
      } else {
        same->second.top = std::min(same->second.top, b.top);
        same->second.bottom = std::max(same->second.bottom, b.bottom);
      }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Box> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
  }

  // How far the ink's middle may stand from the plate's, left and right: the
  // texts start at fixed points and grow to the right, so the plate is centred
  // between its narrowest and its widest score; a quarter of their difference,
  // and a pixel for rounding.
  double toleranceX(std::string_view fontName) {
    const Box narrow = ink(fontName, "1", 0, 0), wide = ink(fontName, "99999", 0, 0);
    const Box wide8 = ink(fontName, "88888", 0, 0);
    const double widest = std::max(wide.right - wide.left, wide8.right - wide8.left);
    return (widest - (narrow.right - narrow.left)) / 4 + 1;
  }

  void expectInside(const std::vector<Box>& text, const std::vector<Box>& plate,
                    std::string_view fontName, const std::string& where) {
    ASSERT_EQ(text.size(), plate.size()) << where << ": one score per plate";
    const double tx = toleranceX(fontName);
    for (size_t i = 0; i < text.size(); ++i) {
      const Box& t = text[i];
      const Box& p = plate[i];
      SCOPED_TRACE(where + " #" + std::to_string(i + 1));
      EXPECT_GE(t.left - p.left, kMargin) << "ink " << t << " plate " << p;
      EXPECT_GE(p.right - t.right, kMargin) << "ink " << t << " plate " << p;
      EXPECT_GE(t.top - p.top, kMargin) << "ink " << t << " plate " << p;
      EXPECT_GE(p.bottom - t.bottom, kMargin) << "ink " << t << " plate " << p;
      EXPECT_LE(std::abs(t.cx() - p.cx()), tx) << "ink " << t << " plate " << p;
      EXPECT_LE(std::abs(t.cy() - p.cy()), kCentreY) << "ink " << t << " plate " << p;
    }
  }

  // The sprite of the first drawn instance of an object: (x, y) of its draw.
  bool drawnAt(std::string_view object, double& x, double& y) {
    const SpriteId id = Manifest::builtIn().idOf(object);
    for (const DrawCmd& c : game().picture().commands())
      if (c.kind == DrawCmd::Kind::Sprite && c.sprite == id) {
        x = c.x;
        y = c.y;
        return true;
      }
    return false;
  }

  void endLevel(Number score) {
    start("lvl1");
    steps(180);
    tap(kStartButtonX, kStartButtonY);
    g()[var::BONUS] = score;
    g()[var::SHOOTER] = 1;
    tap(20, 530);
    steps(1);
  }

  PainterAssets assets_;
  std::vector<std::pair<std::string, TTF_Font*>> opened_;
};

TEST_F(ScorePlateTest, LevelSelectBestScoresSitInTheirPlates) {
  const char* rooms[][2] = {{"mountains", "1"}, {"tropics", "5"}, {"sity", "9"}, {"desert", "13"}};
  for (auto [room, first] : rooms) {
    for (Number score : kScores) {
      std::string keys = "[Scores]\n";
      for (int k = 0; k < 4; ++k)
        keys += "lvl" + std::to_string(std::stoi(first) + k) + "_score=" + std::to_string(score) + "\n";
      store().load("/save/scores.ini", keys);
      start(room);
      steps(2);
      std::string shown;
      const std::vector<Box> text = texts("Menu_score", shown);
      EXPECT_EQ(shown, std::to_string(score));
      expectInside(text, plates(std::string("bg_") + room, 0, 0), "Menu_score",
                   std::string(room) + " score " + std::to_string(score));
    }
  }
}

TEST_F(ScorePlateTest, PanelAndPauseScoresSitInTheirPlates) {
  struct Case {
    const char* where;
    Number endScore;  // the score the level ends with (decides win or lose)
    const char* panel;
  };
  for (const Case& c : {Case{"win", 100000, "o_win_bg"}, Case{"lose", 0, "o_lose_bg"}}) {
    endLevel(c.endScore);
    double x = 0, y = 0;
    ASSERT_TRUE(drawnAt(c.panel, x, y)) << c.where;
    for (Number score : kScores) {
      g()[var::BONUS] = score;  // the label draws the score of every frame
      steps(1);
      std::string shown;
      expectInside(texts("PauseScore", shown), plates(c.panel, x, y), "PauseScore",
                   std::string(c.where) + " score " + std::to_string(score));
      EXPECT_EQ(shown, std::to_string(score));
    }
  }
  start("lvl1");
  steps(180);
  tap(kStartButtonX, kStartButtonY);
  steps(40);
  tapOn("o_pause");
  double x = 0, y = 0;
  ASSERT_TRUE(drawnAt("o_bg_pause", x, y));
  for (Number score : kScores) {
    g()[var::BONUS] = score;
    steps(1);
    std::string shown;
    expectInside(texts("PauseScore", shown), plates("o_bg_pause", x, y), "PauseScore",
                 "pause score " + std::to_string(score));
    EXPECT_EQ(shown, std::to_string(score));
  }
}

// The box a sprite covers with its instance at (x, y), from the manifest.
Box spriteBox(const Manifest& m, std::string_view object, double x, double y) {
  const SpriteInfo* s = m.find(object);
  if (!s) {
    ADD_FAILURE() << "no sprite " << object;
    return {};
  }
  return Box{x - s->originX, y - s->originY, x - s->originX + s->width, y - s->originY + s->height};
}

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(LocationSelectArt, PageButtonsStayClearOfTheCards) {
  struct Piece {
    const char* object;
    double x, y;
  };
  const Manifest& m = Manifest::builtIn();
  const std::vector<std::pair<Piece, std::vector<Piece>>> pages = {
      {{"o_lvl_next_btn", 920, 284}, {{"o_mountains", 212, 280}, {"o_tropics", 512, 288}, {"o_city", 792, 292}}},
      {{"o_back_lvl", 44, 288}, {{"o_desert", 212, 280}, {"o_coming", 512, 288}, {"o_coming2", 792, 292}}},
  };
  for (const auto& [button, cards] : pages) {
    const Box b = spriteBox(m, button.object, button.x, button.y);
    for (const Piece& card : cards)
      EXPECT_FALSE(overlap(b, spriteBox(m, card.object, card.x, card.y)))
          << button.object << " " << b << " over " << card.object;
  }
}

// The ad controller replaces both tiles in every frame; tiles of one group
// share one picture, so the tile spot never flickers.
TEST(MenuArt, AdTilesOfAGroupShareOnePicture) {
  const Manifest& m = Manifest::builtIn();
  auto picture = [&](int n) {
    char name[8];
    std::snprintf(name, sizeof name, "o%02d", n);
    const SpriteInfo* s = m.find(name);
    return s ? s->files : std::vector<std::string>{name};
  };
  for (auto [first, last] : {std::pair{1, 16}, std::pair{17, 24}})
    for (int n = first + 1; n <= last; ++n)
      EXPECT_EQ(picture(n), picture(first)) << "tile " << n << " against tile " << first;
}

}  // namespace
}  // namespace skyshot::test

#endif

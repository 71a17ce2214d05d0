// SPDX-License-Identifier: MIT
// The picture of a frame: texts kept apart from the commands still read back
// exactly, a list tells whether it differs from the one before, and a copy
// owns its texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/number_text.h"

namespace skyshot::test {
namespace {

using Fill = std::function<void(DrawList&)>;

void sprite(DrawList& l, SpriteId id, double x) { l.sprite(id, x, 2, 1, kWhite, 0); }
// A sprite drawn with every look a command keeps.
void look(DrawList& l, SpriteId id, double scale, Rgb tint, int subimage) {
  l.sprite(id, 5, 2, scale, tint, subimage);
}
void text(DrawList& l, std::string_view s, double x = 0) { l.text("AMMO", s, x, 0, kWhite, 1); }
// Sprites one after another, as the drawing of a flock writes them.
void run(DrawList& l, std::vector<double> xs) {
  for (double x : xs) l.sprite(7, x, 2, 1, kWhite, 0, 0);
}

const std::string kLong(70, 'w');  // too long for a text's own buffer
const std::string kAmmo = "AMMO";   // a font name that is not the literal's storage

TEST(DrawListTest, KnowsWhetherAFrameDiffersFromTheOneBefore) {
  struct Case {
    const char* what;
    Fill before, after;
    bool differs;
  };
  const std::vector<Case> cases = {
      {"the same sprites and texts", [](DrawList& l) { sprite(l, 1, 5); text(l, "12"); },
       [](DrawList& l) { sprite(l, 1, 5); text(l, "12"); }, false},
      {"a number changed", [](DrawList& l) { text(l, "12"); },
       [](DrawList& l) { text(l, "13"); }, true},
      {"a long text, the same", [](DrawList& l) { text(l, kLong); },
       [](DrawList& l) { text(l, kLong); }, false},
      {"a long text, its last letter changed", [](DrawList& l) { text(l, kLong); },
       [](DrawList& l) { text(l, kLong.substr(1) + "v"); }, true},
      {"a text and a sprite swapped", [](DrawList& l) { text(l, "a"); sprite(l, 1, 0); },
       [](DrawList& l) { sprite(l, 1, 0); text(l, "a"); }, true},
      {"the second of two texts changed", [](DrawList& l) { text(l, "a"); text(l, "b"); },
       [](DrawList& l) { text(l, "a"); text(l, "c"); }, true},
      {"a sprite with the same look", [](DrawList& l) { look(l, 3, 2, Rgb{1, 2, 3}, 4); },
       [](DrawList& l) { look(l, 3, 2, Rgb{1, 2, 3}, 4); }, false},
      {"another sprite", [](DrawList& l) { look(l, 3, 2, Rgb{1, 2, 3}, 4); },
       [](DrawList& l) { look(l, 259, 2, Rgb{1, 2, 3}, 4); }, true},
      {"another scale", [](DrawList& l) { look(l, 3, 2, Rgb{1, 2, 3}, 4); },
       [](DrawList& l) { look(l, 3, 1, Rgb{1, 2, 3}, 4); }, true},
      {"a tint's blue changed", [](DrawList& l) { look(l, 3, 2, Rgb{1, 2, 3}, 4); },
       [](DrawList& l) { look(l, 3, 2, Rgb{1, 2, 4}, 4); }, true},
      {"a tint's red changed", [](DrawList& l) { look(l, 3, 2, Rgb{1, 2, 3}, 4); },
       [](DrawList& l) { look(l, 3, 2, Rgb{0, 2, 3}, 4); }, true},
      {"another animation frame", [](DrawList& l) { look(l, 3, 2, Rgb{1, 2, 3}, 4); },
       [](DrawList& l) { look(l, 3, 2, Rgb{1, 2, 3}, 5); }, true},
      {"one command fewer", [](DrawList& l) { sprite(l, 1, 0); sprite(l, 1, 0); },
       [](DrawList& l) { sprite(l, 1, 0); }, true},
      {"one command more", [](DrawList& l) { sprite(l, 1, 0); },
       [](DrawList& l) { sprite(l, 1, 0); sprite(l, 1, 0); }, true},
      {"sprites in a run, the same", [](DrawList& l) { run(l, {1, 2}); text(l, "a"); },
       [](DrawList& l) { sprite(l, 7, 1); run(l, {2}); text(l, "a"); }, false},
      {"sprites in a run, one moved", [](DrawList& l) { run(l, {1, 2}); text(l, "a"); },
       [](DrawList& l) { run(l, {1, 3}); text(l, "a"); }, true},
      {"a run past the last frame's end", [](DrawList& l) { run(l, {1}); },
       [](DrawList& l) { run(l, {1, 1}); }, true},
      {"two long texts, the same", [](DrawList& l) { text(l, kLong); text(l, kLong + "x"); },
       [](DrawList& l) { text(l, kLong); text(l, kLong + "x"); }, false},
      {"two long texts, the second changed",
       [](DrawList& l) { text(l, kLong); text(l, kLong + "x"); },
       [](DrawList& l) { text(l, kLong); text(l, kLong + "y"); }, true},
      {"the same font held in another string",
       [](DrawList& l) { l.text("AMMO", "12", 0, 0, kWhite, 1); },
       [](DrawList& l) { l.text(std::string_view(kAmmo), "12", 0, 0, kWhite, 1); }, false},
      {"another font", [](DrawList& l) { l.text("AMMO", "12", 0, 0, kWhite, 1); },
       [](DrawList& l) { l.text("AMMp", "12", 0, 0, kWhite, 1); }, true},
  };
  for (const Case& c : cases) {
    DrawList l;
    c.before(l);
    l.clear();
    c.after(l);
    EXPECT_EQ(l.differsFromLast(), c.differs) << c.what;
  }
}

TEST(DrawListTest, TextsReadBackAsWrittenAndACopyKeepsItsOwn) {
  DrawList l;
  l.sprite(3, 10, 20, 2, Rgb{1, 2, 3}, 4);
  l.text("Timer", "-150", 5, 6, Rgb{255, 0, 0}, 0.5);
  l.text("AMMO", kLong, 7, 8, kWhite, 1);
  DrawList copy = l;
  l.clear();
  text(l, "overwritten");
  text(l, "overwritten too");

  const auto cmds = copy.commands();
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].kind, DrawCmd::Kind::Sprite);
  EXPECT_EQ(cmds[0].text(copy), "");
  EXPECT_EQ(cmds[0].subimage, 4);
  EXPECT_EQ(cmds[1].font(copy), "Timer");
  EXPECT_EQ(cmds[1].text(copy), "-150");
  EXPECT_EQ(cmds[1].alpha(copy), 0.5);
  EXPECT_EQ(cmds[1].color, (Rgb{255, 0, 0}));
  EXPECT_EQ(cmds[2].text(copy), kLong);
  EXPECT_EQ(l.commands()[1].text(l), "overwritten too");
}

// A crowded frame's list grows to many megabytes; a copy of it and the
// frames after it read back as written.
TEST(DrawListTest, AListOfManyMegabytesReadsBackAsWrittenAndCopies) {
  constexpr size_t kMany = 150000;  // some 7 MB of commands
  DrawList l;
  for (size_t i = 0; i < kMany / 2; ++i) sprite(l, 1, static_cast<double>(i));
  std::vector<double> xs;
  for (size_t i = kMany / 2; i < kMany; ++i) xs.push_back(static_cast<double>(i));
  run(l, xs);
  text(l, "end");
  const DrawList copy = l;
  l.clear();
  run(l, {5});
  const auto cmds = copy.commands();
  ASSERT_EQ(cmds.size(), kMany + 1);
  ASSERT_EQ(l.commands().size(), 1u);
  for (size_t i = 0; i < kMany; i += 997) ASSERT_EQ(cmds[i].x, static_cast<double>(i)) << i;
  EXPECT_EQ(cmds[kMany - 1].x, static_cast<double>(kMany - 1));
  EXPECT_EQ(cmds[kMany].text(copy), "end");
  EXPECT_EQ(l.commands()[0].x, 5);
  EXPECT_TRUE(l.differsFromLast());
}

TEST(DrawListTest, TextsOfEveryLengthReadBackAndCompareLetterByLetter) {
  // Short texts are copied and compared a word at a time: each length, and a
  // change at each of its letters, must still be seen.
  for (size_t n = 0; n <= 40; ++n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    DrawList l;
    text(l, s);
    EXPECT_EQ(l.commands()[0].text(l), s) << n;
    l.clear();
    text(l, s);
    EXPECT_FALSE(l.differsFromLast()) << n;
    for (size_t i = 0; i < n; ++i) {
      std::string changed = s;
      changed[i] = '#';
      DrawList m;
      text(m, s);
      m.clear();
      text(m, changed);
      EXPECT_TRUE(m.differsFromLast()) << n << " letter " << i;
      EXPECT_EQ(m.commands()[0].text(m), changed) << n << " letter " << i;
    }
  }
}

}  // namespace
}  // namespace skyshot::test

namespace skyshot {
namespace {

TEST(NumberTextTest, ReadsAsTheNumberAfterEveryChange) {
  // One text kept across a run of numbers, as the HUD keeps it across frames.
  NumberText text;
  const std::vector<std::pair<Number, std::string>> cases = {
      {0, "0"},     {0, "0"},       {7, "7"},
      {-12, "-12"}, {1000, "1000"}, {1000, "1000"},
      {9223372036854775807LL, "9223372036854775807"},
      {-9223372036854775807LL - 1, "-9223372036854775808"},
      {5, "5"}};
  for (const auto& [n, want] : cases) EXPECT_EQ(text.of(n), want) << n;
}

}  // namespace
}  // namespace skyshot

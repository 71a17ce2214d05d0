// SPDX-License-Identifier: MIT
// The browser build keeps only the characters of assets/font_glyphs.txt in its
// fonts: every text the game draws (the HUD with a negative score, the loading
// countdown, the streak banners, the panels, the pause overlay, the level
// selects) must be made of them.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/level/level_start.h"
#include "game_fixture.h"

namespace skyshot::test {
namespace {

std::set<char> glyphs() {
  std::ifstream in(std::string(SKYSHOT_SOURCE_DIR) + "/assets/font_glyphs.txt");
  std::set<char> out;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') out.insert(line.begin(), line.end());
  return out;
}

class FontGlyphTest : public GameFixture {
 protected:
  void expectCovered(const std::string& where) {
    for (const std::string& text : texts())
      for (char c : text)
        EXPECT_TRUE(glyphs_.count(c)) << where << ": '" << c << "' of \"" << text
                                      << "\" is not in assets/font_glyphs.txt";
    seen_ += texts().size();
  }
  std::set<char> glyphs_ = glyphs();
  size_t seen_ = 0;
};

TEST_F(FontGlyphTest, EveryDrawnTextUsesTheListedCharacters) {
  ASSERT_TRUE(glyphs_.count('0') && glyphs_.count('L')) << "assets/font_glyphs.txt not read";
  start("mountains");
  steps(2);
  expectCovered("level select");
  start("lvl1");
  steps(2);
  expectCovered("loading");
  steps(180);
  tap(kStartButtonX, kStartButtonY);
  g()[var::BONUS] = -150;
  for (const char* banner : {"o_double_kill", "o_triple_kill", "o_mega_kill", "o_ultra_kill"}) {
    w().create(w().registry().require(banner), 480, 270);
    steps(1);
    expectCovered(banner);
  }
  tapOn("o_pause");
  steps(1);
  expectCovered("pause");
  EXPECT_GE(seen_, 12u) << "the scenes drew fewer texts than they should: the check proves little";
}

}  // namespace
}  // namespace skyshot::test

// SPDX-License-Identifier: MIT
// assets/sprites/first_screen.txt names exactly the sprite files the main menu
// draws (its background and every piece, over enough frames for the ad tiles
// to pass through many picks): the browser build loads them before the menu
// shows and counts them in its progress bar.
#include <fstream>
#include <set>
#include <string>

#include "engine/manifest.h"
#include "game_fixture.h"

namespace skyshot::test {
namespace {

class FirstScreenTest : public GameFixture {};

TEST_F(FirstScreenTest, ListNamesExactlyWhatTheMenuDraws) {
  std::ifstream in(std::string(SKYSHOT_SOURCE_DIR) + "/assets/sprites/first_screen.txt");
  std::set<std::string> listed;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') listed.insert(line);
  ASSERT_FALSE(listed.empty()) << "assets/sprites/first_screen.txt not read";

  const Manifest& m = Manifest::builtIn();
  std::set<std::string> drawn;
  auto add = [&](SpriteId id) {
    const SpriteInfo* s = m.at(id);
    ASSERT_NE(s, nullptr) << id;
    drawn.insert(s->files.begin(), s->files.end());
  };
  start("menu");
  for (int i = 0; i < 300; ++i) {
    steps(1);
    if (game().picture().background() != kNoSprite) add(game().picture().background());
    for (const DrawCmd& c : game().picture().commands())
      if (c.kind == DrawCmd::Kind::Sprite) add(c.sprite);
  }
  EXPECT_EQ(listed, drawn);
}

}  // namespace
}  // namespace skyshot::test

// SPDX-License-Identifier: MIT
// The lists kept outside the game's tables agree with them: the flyers the
// tour bot and the browser tests know (birds to shoot, planes to spare, each
// bird's speed variable), the kinds of bird the README counts, and the art
// the sprite generator writes for every flyer and points popup. A new row in
// the flyer table that one of them lacks fails here, naming the file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/manifest.h"
#include "game/flyers/flyer_kinds.h"
#include "game/flyers/flyer_table.h"

namespace skyshot::test {
namespace {

std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(SKYSHOT_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text between `start` and the first `end` after it.
std::string between(const std::string& text, const std::string& start, const std::string& end) {
  const size_t from = text.find(start);
  if (from == std::string::npos) return {};
  const size_t to = text.find(end, from + start.size());
  return text.substr(from + start.size(), to == std::string::npos ? std::string::npos : to - from - start.size());
}

// Every "key": "value" pair (or every 'key' / "key" alone, with an empty value) in the text.
std::map<std::string, std::string> quotedPairs(const std::string& text) {
  std::map<std::string, std::string> pairs;
  static const std::regex pair(R"re(["'](o_\w+)["'](?:\s*:\s*"(\w+)")?)re");
  for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it)
    pairs[(*it)[1]] = (*it)[2];
  return pairs;
}

struct Expected {
  std::map<std::string, std::string> birds, planes;  // object -> SPEEDn
};

Expected fromTheTable() {
  Expected e;
  for (const FlyerKind& k : kFlyers)
    (k.isBird() ? e.birds : e.planes)[std::string(k.object)] = "SPEED" + std::to_string(k.speedVar);
  return e;
}

TEST(ContentLists, TheTourBotKnowsEveryFlyerAndItsSpeed) {
  const std::string script = sourceFile("tests/scripts/make_input_tours.py");
  ASSERT_FALSE(script.empty());
  const Expected e = fromTheTable();
  EXPECT_EQ(quotedPairs(between(script, "\nBIRDS = {", "}")), e.birds)
      << "tests/scripts/make_input_tours.py: BIRDS";
  EXPECT_EQ(quotedPairs(between(script, "\nPLANES = {", "}")), e.planes)
      << "tests/scripts/make_input_tours.py: PLANES";
}

TEST(ContentLists, TheBrowserTestsKnowEveryFlyer) {
  const std::string harness = sourceFile("tests/web/harness.mjs");
  ASSERT_FALSE(harness.empty());
  const auto names = [](const std::map<std::string, std::string>& m) {
    std::set<std::string> s;
    for (const auto& [object, speed] : m) s.insert(object);
    return s;
  };
  const Expected e = fromTheTable();
  EXPECT_EQ(names(quotedPairs(between(harness, "export const birds = new Set([", "]"))), names(e.birds))
      << "tests/web/harness.mjs: birds";
  EXPECT_EQ(names(quotedPairs(between(harness, "const planes = new Set([", "]"))), names(e.planes))
      << "tests/web/harness.mjs: planes";
}

TEST(ContentLists, TheReadmeCountsTheKindsOfBird) {
  std::set<std::string_view> kinds;
  for (const FlyerKind& k : kFlyers)
    if (k.isBird()) kinds.insert(k.kind);
  const char* const kWords[] = {"no", "one", "two", "three", "four", "five", "six", "seven",
                                "eight", "nine", "ten", "eleven", "twelve"};
  ASSERT_LT(kinds.size(), std::size(kWords));
  const std::string readme = sourceFile("README.md");
  EXPECT_NE(readme.find(std::string("Birds of ") + kWords[kinds.size()] + " kinds"), std::string::npos)
      << "README.md should say \"Birds of " << kWords[kinds.size()] << " kinds\"";
}

// The sprite generator writes art for every flyer and every points popup, and
// the manifest it writes holds no popup that no flyer leaves.
TEST(ContentLists, EveryFlyerAndPopupHasItsArtAndNoPopupIsLeftOver) {
  const Manifest& m = Manifest::builtIn();
  const std::string generator = sourceFile("assets/sprites/tools/make_sprites.py");
  ASSERT_FALSE(generator.empty());
  for (const FlyerKind& k : kFlyers) {
    EXPECT_NE(m.find(k.object), nullptr) << k.object << " has no manifest line";
    EXPECT_NE(generator.find('"' + std::string(k.object) + '"'), std::string::npos)
        << k.object << " is not drawn by assets/sprites/tools/make_sprites.py";
  }
  std::set<std::string> popups;
  for (const PopupKind& p : popupKinds()) {
    popups.insert(p.object);
    EXPECT_NE(m.find(p.object), nullptr) << p.object << " has no manifest line";
  }
  static const std::regex popupLine(R"(^(o_\d+)\s)");
  std::istringstream manifest(sourceFile("assets/sprites/manifest.txt"));
  int seen = 0;
  for (std::string line; std::getline(manifest, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, popupLine)) continue;
    ++seen;
    EXPECT_TRUE(popups.count(match[1])) << match[1] << " in the manifest is no flyer's popup";
  }
  EXPECT_EQ(seen, static_cast<int>(popups.size()));
}

// One popup per points value: the rows that leave it agree on how long it stays.
TEST(ContentLists, FlyersThatShareAPopupAgreeOnItsLifetime) {
  std::map<std::string, int> lifetimes;
  for (const FlyerKind& k : kFlyers) {
    const auto [it, fresh] = lifetimes.emplace(k.popup(), k.popupFrames);
    EXPECT_EQ(it->second, k.popupFrames) << k.object << " and another row disagree on " << k.popup();
  }
  EXPECT_EQ(popupKinds().size(), lifetimes.size());
}

}  // namespace
}  // namespace skyshot::test

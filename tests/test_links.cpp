// SPDX-License-Identifier: MIT
// The menu's link buttons and ad tiles: the full addresses they open, that
// nothing unsafe reaches the browser, and the ad controller's one pair.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "game/menus/links.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

bool isTile(std::string_view name) {
  return name.size() == 3 && name[0] == 'o' && std::isdigit(static_cast<unsigned char>(name[1])) &&
         std::isdigit(static_cast<unsigned char>(name[2]));
}

class LinksTest : public GameFixture {
 protected:
  void SetUp() override { start("menu"); }

  std::vector<std::string> urls() const {
    std::vector<std::string> out;
    for (const Event& e : events(Event::Kind::Url)) out.push_back(e.text);
    return out;
  }
  /// The live tiles, in creation order.
  std::vector<const Instance*> tiles() const {
    std::vector<const Instance*> out;
    game_.world().forEachInstance([&](const Instance& in) {
      if (isTile(in.object())) out.push_back(&in);
    });
    return out;
  }
  static std::string str(std::string_view a, std::string_view b = {}) {
    return std::string(a) + std::string(b);
  }
};

TEST_F(LinksTest, LinkButtonsOpenTheirFullAddressesAndClickWithoutALook) {
  const WebSettings& s = buildWebSettings();
  struct Case {
    const char* object;
    std::string address;
  };
  const std::vector<Case> cases = {
      {"o_go_Quillfen", str(s.siteHost, "/android.html")},
      {"o_go_FB", str(s.facebook)},
      {"o_go_TW", str(s.twitter)},
      {"o_rate_me", str(s.storeHost, "/store/apps/details?id=") + str(s.package)},
      {"o_mg", str(s.adsHost, "/android/moregames.html")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    ASSERT_EQ(count(c.object), 1);
    const Instance* link = find(c.object);
    EXPECT_TRUE(isSafeWebAddress(c.address)) << c.address;
    recorder().take();
    game().press(link->x, link->y);
    steps(1);
    EXPECT_EQ(link->scale, 1.0);  // no pressed look
    game().release(link->x, link->y);
    steps(1);
    tap(link->x, link->y);  // and again: every press opens the page
    ASSERT_EQ(urls(), (std::vector<std::string>{c.address, c.address}));
    // Each opening comes first, then its click.
    std::vector<Event::Kind> kinds;
    for (const Event& e : recorder().events())
      if (e.kind == Event::Kind::Url || e.kind == Event::Kind::Sound) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Event::Kind>{Event::Kind::Url, Event::Kind::Sound,
                                               Event::Kind::Url, Event::Kind::Sound}));
    EXPECT_TRUE(w().roomName() == "menu");
  }
}

TEST_F(LinksTest, EachTileOpensItsOwnAdPage) {
  const WebSettings& s = buildWebSettings();
  for (int n = 1; n <= 24; ++n) {
    const std::string name = tileName(n);
    SCOPED_TRACE(name);
    // A tile standing on its own, away from the ad controller's pair.
    Instance& tile = named::create(w(), name, 400, 300);
    recorder().take();
    tap(tile.x, tile.y);
    char path[40];
    std::snprintf(path, sizeof path, "/androidstatic/adv_%02d.html", n);
    EXPECT_EQ(urls(), std::vector<std::string>{str(s.adsHost, path)});
    EXPECT_EQ(events(Event::Kind::Sound).size(), 1u);
    w().remove(tile);
  }
  EXPECT_EQ(tileName(1), "o01");
  EXPECT_EQ(tileName(24), "o24");
}

TEST_F(LinksTest, OnlySafeAddressesReachTheBrowser) {
  for (const char* bad : {"", "ftp://www.example.com/x", "javascript:alert(1)", "http://",
                          "https:///path", "http://a b.example.com", "http://a\tb",
                          "file:///etc/passwd", "HTTP://www.example.com", "http://x\"onclick"}) {
    EXPECT_FALSE(openPage(w(), bad)) << bad;
  }
  EXPECT_TRUE(urls().empty());
  EXPECT_TRUE(openPage(w(), "https://www.example.com/a?b=c"));
  EXPECT_EQ(urls(), std::vector<std::string>{"https://www.example.com/a?b=c"});

  // A link built from a bad setting is refused at the press, the others still open.
  WebSettings bad = buildWebSettings();
  bad.siteHost = "ftp://www.example.com";
  bad.twitter = "https://twitter.example.com/a b";
  recorder().take();
  int opened = 0;
  for (const WebLink& link : webLinks(bad)) opened += openPage(w(), link.address) ? 1 : 0;
  EXPECT_EQ(opened, 27);
  for (const std::string& url : urls()) {
    EXPECT_EQ(url.find("ftp:"), std::string::npos);
    EXPECT_EQ(url.find(' '), std::string::npos);
  }
}

TEST_F(LinksTest, EveryBuiltAddressIsSafe) {
  const std::vector<WebLink> links = webLinks(buildWebSettings());
  ASSERT_EQ(links.size(), 29u);
  std::set<std::string> distinct;
  for (const WebLink& link : links) {
    EXPECT_TRUE(isSafeWebAddress(link.address)) << link.object << " " << link.address;
    distinct.insert(link.address);
  }
  EXPECT_EQ(distinct.size(), links.size());
}

TEST_F(LinksTest, ControllerKeepsOnePairOfTilesFromTheTwoGroups) {
  EXPECT_TRUE(tiles().empty());  // none before its first frame
  std::set<std::string> seenA, seenB;
  uint64_t lastSerial = 0;
  for (int f = 0; f < 2000; ++f) {
    steps(1);
    const std::vector<const Instance*> pair = tiles();
    ASSERT_EQ(pair.size(), 2u);
    const int a = std::stoi(std::string(pair[0]->object().substr(1)));
    const int b = std::stoi(std::string(pair[1]->object().substr(1)));
    ASSERT_TRUE(a >= 1 && a <= 16) << a;
    ASSERT_TRUE(b >= 17 && b <= 24) << b;
    for (const Instance* t : pair) {
      EXPECT_EQ(t->x, kTileX);
      EXPECT_EQ(t->y, kTileY);
      EXPECT_GT(t->serial(), lastSerial);  // a fresh pair every frame
    }
    lastSerial = pair[1]->serial();
    seenA.insert(std::string(pair[0]->object()));
    seenB.insert(std::string(pair[1]->object()));
  }
  EXPECT_EQ(seenA.size(), 16u);
  EXPECT_EQ(seenB.size(), 8u);
}

TEST_F(LinksTest, PressOnTheTileSpotOpensBothTilesOfThePair) {
  const WebSettings& s = buildWebSettings();
  steps(1);
  std::vector<std::string> expected;
  for (const Instance* t : tiles()) {
    const int n = std::stoi(std::string(t->object().substr(1)));
    char path[40];
    std::snprintf(path, sizeof path, "/androidstatic/adv_%02d.html", n);
    expected.push_back(str(s.adsHost, path));
  }
  tap(kTileX, kTileY);
  EXPECT_EQ(urls(), expected);
  EXPECT_EQ(events(Event::Kind::Sound).size(), 2u);
}

TEST_F(LinksTest, NoTileShowsOrOpensWhileTheAboutPageIsOpen) {
  steps(3);
  const std::vector<const Instance*> before = tiles();
  ASSERT_EQ(before.size(), 2u);
  const uint64_t frozenSerial = before[1]->serial();
  const Instance* about = find("o_about_btn");
  tap(about->x, about->y);
  for (const Instance* t : tiles()) EXPECT_FALSE(t->active());
  for (const DrawCmd& c : game().picture().commands())
    EXPECT_FALSE(c.kind == DrawCmd::Kind::Sprite && isTile(drawnName(c))) << drawnName(c);
  tap(kTileX, kTileY);
  EXPECT_TRUE(urls().empty());

  const Instance* back = find("o_back_btn");
  tap(back->x, back->y);
  while (count("o_back_btn") > 0) steps(1);
  // Closed in this frame: the frozen pair is still there until the controller's next frame.
  steps(1);
  const std::vector<const Instance*> after = tiles();
  ASSERT_EQ(after.size(), 2u);
  for (const Instance* t : after) {
    EXPECT_TRUE(t->active());
    EXPECT_GT(t->serial(), frozenSerial);
  }
}

TEST_F(LinksTest, MenuLeftRunningForHoursKeepsTwoTiles) {
  // 100,000 frames (about an hour at 30 frames a second), with the About page
  // opened and closed now and then and the tile spot tapped in between.
  const Instance* aboutBtn = find("o_about_btn");
  const double aboutX = aboutBtn->x, aboutY = aboutBtn->y;
  int most = 0, mostInstances = 0, cycles = 0;
  int baseline = -1;
  for (int f = 1; f <= 100000; ++f) {
    if (f % 997 == 0) {
      game().press(aboutX, aboutY);
      game().release(aboutX, aboutY);
      ++cycles;
    } else if (f % 997 == 5) {
      game().press(100, 470);  // the About page's back button
      game().release(100, 470);
    } else if (f % 333 == 0) {
      game().press(kTileX, kTileY);
    }
    steps(1);
    const int n = static_cast<int>(tiles().size());
    ASSERT_LE(n, 2) << "frame " << f;
    most = std::max(most, n);
    int instances = 0;
    w().forEachInstance([&](const Instance&) { ++instances; });
    if (baseline < 0) baseline = instances;
    // Only the About images stay behind, one per opening (and a back button
    // while the page is open).
    ASSERT_LE(instances, baseline + cycles + 1) << "frame " << f;
    mostInstances = std::max(mostInstances, instances);
  }
  EXPECT_EQ(most, 2);
  EXPECT_TRUE(w().roomName() == "menu");
  EXPECT_EQ(count("o_about"), cycles);
  EXPECT_GE(cycles, 100);
}

}  // namespace
}  // namespace skyshot::test

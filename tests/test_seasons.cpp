// SPDX-License-Identifier: MIT
// The location select: its start, the two pages and the copies each page
// switch wakes and adds, and the delayed buttons across page switches.
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "game/buttons.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

// Checks the location select by tapping through a real game and comparing what stands in the room
// with two tables of expected pieces. Every test begins freshly in the seasons room, so its first
// page switch goes from page 1 to page 2. A switch freezes the pieces of the page it leaves, then
// wakes the frozen copies of the other page and adds one more of each. That is why the checks
// compare the total number of instances with the number of active ones, and why later tests follow
// a press on a delayed button through freezing and thawing.
struct Piece {
  const char* object;
  double x, y;
};

// Positions are compared exactly, and a piece listed here must appear on every visit to page 1.
// The menu button is in neither table because it stays active on both pages.
const std::vector<Piece> kPage1 = {{"o_mountains", 212, 280},    {"o_tropics", 512, 288},
                                   {"o_city", 792, 292},         {"o_play_mountains", 200, 260},
                                   {"o_play_tropics", 480, 260}, {"o_play_city", 764, 260},
                                   {"o_lvl_next_btn", 920, 284}};
const std::vector<Piece> kPage2 = {{"o_desert", 212, 280},
                                   {"o_coming", 512, 288},
                                   {"o_coming2", 792, 292},
                                   {"o_play_desert", 200, 264},
                                   {"o_back_lvl", 44, 288}};

class SeasonsTest : public GameFixture {
 protected:
  void SetUp() override { start("seasons"); }

  // Takes delayed buttons only: the cast gives null for any other instance, and the result is
  // dereferenced unchecked.
  Number touch(const Instance* in) const { return dynamic_cast<const DelayedButton*>(in)->touch; }

  /// Every piece of the page shows `copies` times at its place, all active.
  void expectShown(const std::vector<Piece>& page, int copies) {
    for (const Piece& p : page) {
      SCOPED_TRACE(p.object);
      // On the second visit to page 1, with copies at 2, o_city must show twice but o_lvl_next_btn
      // once, since its earlier copy is gone and not frozen. The name o_back_lvl lacks "_btn", so
      // it is matched whole.
      const int expected = std::string_view(p.object).find("_btn") != std::string_view::npos ||
                                   std::string_view(p.object) == "o_back_lvl"
                               ? 1  // page buttons remove themselves when used
                               : copies;
      EXPECT_EQ(count(p.object), expected);
      // Together with the total above, this proves that no copy of the piece is left frozen.
      EXPECT_EQ(activeCount(p.object), expected);
      for (const Instance* in : all(p.object)) {
        EXPECT_EQ(in->x, p.x);
        EXPECT_EQ(in->y, p.y);
      }
    }
  }
  /// The page's pieces are all frozen (or there are none).
  void expectHidden(const std::vector<Piece>& page) {
    for (const Piece& p : page) EXPECT_EQ(activeCount(p.object), 0) << p.object;
  }
};

TEST_F(SeasonsTest, StartsOnPageOneAndHidesSlotsTwoAndOne) {
  expectShown(kPage1, 1);
  for (const Piece& p : kPage2) EXPECT_EQ(count(p.object), 0) << p.object;
  ASSERT_EQ(count("o_back_menu_btn"), 1);
  EXPECT_EQ(find("o_back_menu_btn")->x, 56);
  EXPECT_EQ(find("o_back_menu_btn")->y, 40);

  // Kept as a list, not a set, so the order of the hides is checked too: slot 2 before slot 1.
  std::vector<int> hidden;
  for (const Event& e : recorder().events()) {
    EXPECT_NE(e.kind, Event::Kind::AdShow);
    if (e.kind == Event::Kind::AdHide) hidden.push_back(e.id);
  }
  EXPECT_EQ(hidden, (std::vector<int>{2, 1}));
}

TEST_F(SeasonsTest, ComingFromALevelHidesItsAdsButLeavesSlotZero) {
  start("lvl1");  // shows slot 1
  // Clears the record before the room change, so that the hides collected below come from entering
  // seasons.
  recorder().take();
  start("seasons");
  std::vector<int> hidden;
  for (const Event& e : recorder().events()) {
    if (e.kind == Event::Kind::AdHide) hidden.push_back(e.id);
    EXPECT_FALSE(e.kind == Event::Kind::AdShow && e.id == 0);
  }
  EXPECT_EQ(hidden, (std::vector<int>{2, 1}));
}

TEST_F(SeasonsTest, EachVisitToAPageWakesItsCopiesAndAddsOne) {
  // Sounds are counted from a baseline, so only the tap's own click matters.
  const int clicks = static_cast<int>(events(Event::Kind::Sound).size());
  tapOn("o_lvl_next_btn");
  EXPECT_EQ(events(Event::Kind::Sound).size(), static_cast<size_t>(clicks + 1));
  expectShown(kPage2, 1);
  expectHidden(kPage1);
  EXPECT_EQ(count("o_lvl_next_btn"), 0);  // it removed itself
  EXPECT_EQ(count("o_mountains"), 1);     // page 1 stays, frozen
  // No switch freezes the menu button, yet each adds another, so the active count runs 1, 2, 3, 4
  // over three switches.
  EXPECT_EQ(activeCount("o_back_menu_btn"), 2);

  tapOn("o_back_lvl");
  expectShown(kPage1, 2);
  expectHidden(kPage2);
  EXPECT_EQ(count("o_back_lvl"), 0);
  EXPECT_EQ(count("o_desert"), 1);
  EXPECT_EQ(activeCount("o_back_menu_btn"), 3);

  tapOn("o_lvl_next_btn");
  expectShown(kPage2, 2);
  expectHidden(kPage1);
  EXPECT_EQ(activeCount("o_back_menu_btn"), 4);
  for (const Instance* in : all("o_back_menu_btn")) {
    EXPECT_EQ(in->x, 56);
    EXPECT_EQ(in->y, 40);
  }

  // What is drawn is page 2 only, however many copies stand behind it.
  for (const DrawCmd& c : game().picture().commands())
    for (const Piece& p : kPage1) EXPECT_NE(drawnName(c), p.object);
}

TEST_F(SeasonsTest, APressReachesEveryCopyAtThePoint) {
  tapOn("o_lvl_next_btn");
  tapOn("o_back_lvl");  // two copies of every page 1 piece now
  ASSERT_EQ(count("o_play_city"), 2);
  tapOn("o_play_city");
  // Both copies lie at the same point, and each counts the single tap as its own first press.
  for (const Instance* in : all("o_play_city")) EXPECT_EQ(touch(in), 1);
  EXPECT_GT(stepsUntil([&] { return inRoom("sity"); }, 20), 0);
}

TEST_F(SeasonsTest, PendingLocationButtonFrozenByAPageSwitchActsWhenItsPageReturns) {
  tapOn("o_play_tropics");
  tapOn("o_lvl_next_btn");  // before its first firing
  // Ten times the 20 steps allowed for an active button to act, so staying in seasons shows that
  // the frozen one does not fire.
  steps(200);
  EXPECT_TRUE(inRoom("seasons"));
  tapOn("o_back_lvl");
  // No new press: the thawed copy acts at its next firing.
  EXPECT_GT(stepsUntil([&] { return inRoom("tropics"); }, 20), 0);
}

TEST_F(SeasonsTest, BackToMenuPressedJustBeforeAPageSwitchStillActs) {
  tapOn("o_back_menu_btn");
  // Unlike a location button, the menu button is not frozen by the switch, so its pending press
  // runs on.
  tapOn("o_lvl_next_btn");
  EXPECT_GT(stepsUntil([&] { return inRoom("menu"); }, 20), 0);
}

TEST_F(SeasonsTest, SpentLocationButtonIsReplacedByAFreshCopy) {
  tapOn("o_play_mountains");
  // The second press comes before the first has acted and takes the count to 2, after which the
  // button no longer leads anywhere.
  tapOn("o_play_mountains");
  steps(100);
  EXPECT_TRUE(inRoom("seasons"));
  tapOn("o_lvl_next_btn");
  tapOn("o_back_lvl");
  ASSERT_EQ(count("o_play_mountains"), 2);
  tapOn("o_play_mountains");  // the spent copy counts 3, the fresh one 1
  std::vector<Number> counts;
  for (const Instance* in : all("o_play_mountains")) counts.push_back(touch(in));
  // The comparison relies on the older copy being listed first: 2 + 1 = 3, then 0 + 1 = 1.
  EXPECT_EQ(counts, (std::vector<Number>{3, 1}));
  EXPECT_GT(stepsUntil([&] { return inRoom("mountains"); }, 20), 0);
}

TEST_F(SeasonsTest, DesertIsReachedThroughPageTwo) {
  // The desert button does not exist until page 2 has been opened once.
  tapOn("o_lvl_next_btn");
  tapOn("o_play_desert");
  EXPECT_GT(stepsUntil([&] { return inRoom("desert"); }, 20), 0);
}

TEST_F(SeasonsTest, BackButtonsStaySmallAfterTheirRelease) {
  struct Case {
    const char* room;
    const char* button;
    const char* leadsTo;
  };
  for (const Case& c :
       {Case{"seasons", "o_back_menu_btn", "menu"}, Case{"mountains", "back_to_seasons", "seasons"},
        Case{"tropics", "back_to_seasons", "seasons"}, Case{"sity", "back_to_seasons", "seasons"},
        Case{"desert", "back_to_seasons", "seasons"}}) {
    SCOPED_TRACE(std::string(c.room) + " " + c.button);
    start(c.room);
    ASSERT_EQ(count(c.button), 1);
    const Instance* b = find(c.button);
    // Press and release are sent apart, with a step after each, so the look can be read in
    // between.
    game().press(b->x, b->y);
    steps(1);
    EXPECT_EQ(b->scale, 0.8);
    game().release(b->x, b->y);
    steps(1);
    // Read before the wait below, while the button's room is still the current one.
    EXPECT_EQ(b->scale, 0.8);
    EXPECT_GT(stepsUntil([&] { return inRoom(c.leadsTo); }, 20), 0);
  }
}

TEST_F(SeasonsTest, GoMenuCountsItsPressesButGoesNowhere) {
  Instance& go = named::create(w(), "o_go_menu", 480, 480);
  game().press(go.x, go.y);
  steps(1);
  EXPECT_EQ(go.scale, 0.8);
  game().release(go.x, go.y);
  steps(1);
  EXPECT_EQ(go.scale, 1.0);
  EXPECT_EQ(touch(&go), 1);
  steps(100);  // several firings with the count at 1
  EXPECT_TRUE(inRoom("seasons"));
  EXPECT_EQ(go.scale, 1.0);
  // One sound in the whole test: the press clicks, while the release and the later firings stay
  // silent.
  EXPECT_EQ(events(Event::Kind::Sound).size(), 1u);
  EXPECT_EQ(count("o_go_menu"), 1);
}

}  // namespace
}  // namespace skyshot::test

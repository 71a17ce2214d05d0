// SPDX-License-Identifier: MIT
// The main menu: its creation order and ad slot calls, the About page opening
// and closing, and the play button's count across the About page.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "game/buttons.h"
#include "by_name.h"

namespace skyshot::test {
namespace {

bool isTile(std::string_view name) {
  return name.size() == 3 && name[0] == 'o' && std::isdigit(static_cast<unsigned char>(name[1])) &&
         std::isdigit(static_cast<unsigned char>(name[2]));
}

class MenuTest : public GameFixture {
 protected:
  void SetUp() override { start("menu"); }

  int sounds() const { return static_cast<int>(events(Event::Kind::Sound).size()); }
  bool menuShown() const {
    for (const char* piece : {"o_play_btn", "o_menu_logo", "o_about_btn", "o_go_Quillfen",
                              "o_go_FB", "o_go_TW", "o_rate_me", "o_mg", "o_adv_controller"})
      if (activeCount(piece) != count(piece) || count(piece) == 0) return false;
    return true;
  }
};

TEST_F(MenuTest, CreationStepMakesTheButtonsAndLogoThenHidesTheSlots) {
  // The creation step's three pieces come after everything placed, in order.
  std::vector<std::string> order;
  w().forEachInstance([&](const Instance& in) { order.emplace_back(in.object()); });
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()),
            (std::vector<std::string>{"o_about_btn", "o_play_btn", "o_menu_logo"}));
  struct Where {
    const char* object;
    double x, y;
  };
  for (const Where& p : {Where{"o_about_btn", 900, 480}, Where{"o_play_btn", 500, 450},
                         Where{"o_menu_logo", 480, 180}}) {
    ASSERT_EQ(count(p.object), 1) << p.object;
    EXPECT_EQ(find(p.object)->x, p.x) << p.object;
    EXPECT_EQ(find(p.object)->y, p.y) << p.object;
  }

  // Slot 0 is shown at the play button and hidden again, then slots 2 and 1.
  std::vector<std::string> ads;
  for (const Event& e : recorder().events()) {
    if (e.kind == Event::Kind::AdShow)
      ads.push_back("show " + std::to_string(e.id) + " " + std::to_string(int(e.x)) + "," +
                    std::to_string(int(e.y)));
    if (e.kind == Event::Kind::AdHide) ads.push_back("hide " + std::to_string(e.id));
  }
  EXPECT_EQ(ads, (std::vector<std::string>{"show 0 500,450", "hide 0", "hide 2", "hide 1"}));
  EXPECT_EQ(sounds(), 0);
}

TEST_F(MenuTest, EveryEntryStartsTheMenuAfresh) {
  tapOn("o_play_btn");
  ASSERT_GT(stepsUntil([&] { return inRoom("seasons"); }, 20), 0);
  tapOn("o_back_menu_btn");
  ASSERT_GT(stepsUntil([&] { return inRoom("menu"); }, 20), 0);
  EXPECT_EQ(count("o_play_btn"), 1);
  EXPECT_EQ(count("o_about_btn"), 1);
  EXPECT_EQ(count("o_menu_logo"), 1);
  EXPECT_EQ(events(Event::Kind::AdShow).size(), 2u);  // slot 0 again, at the new play button
  EXPECT_EQ(dynamic_cast<const DelayedButton*>(find("o_play_btn"))->touch, 0);
}

TEST_F(MenuTest, AboutPageFreezesTheMenuAndBackRestoresIt) {
  steps(3);
  tapOn("o_about_btn");
  const Instance* play = find("o_play_btn");
  const int playLeft = play->countdownLeft(0);
  ASSERT_GT(playLeft, 0);

  ASSERT_EQ(count("o_about"), 1);
  ASSERT_EQ(count("o_back_btn"), 1);
  EXPECT_EQ(find("o_about")->x, 520);
  EXPECT_EQ(find("o_about")->y, 240);
  EXPECT_EQ(find("o_back_btn")->x, 100);
  EXPECT_EQ(find("o_back_btn")->y, 470);
  EXPECT_TRUE(find("o_about")->active());
  EXPECT_TRUE(find("o_back_btn")->active());
  EXPECT_TRUE(find("o_about_btn")->active());
  EXPECT_EQ(find("o_about_btn")->scale, 1.0);  // released over it
  EXPECT_EQ(sounds(), 1);
  for (const char* piece : {"o_play_btn", "o_menu_logo", "o_go_Quillfen", "o_go_FB", "o_go_TW",
                            "o_rate_me", "o_mg", "o_adv_controller"})
    EXPECT_EQ(activeCount(piece), 0) << piece;

  // While the page is open the play button's countdown stands still and no
  // tiles come or go.
  std::vector<uint64_t> tilesBefore;
  w().forEachInstance([&](const Instance& in) {
    if (isTile(in.object())) tilesBefore.push_back(in.serial());
  });
  steps(50);
  EXPECT_EQ(play->countdownLeft(0), playLeft);
  std::vector<uint64_t> tilesAfter;
  w().forEachInstance([&](const Instance& in) {
    if (isTile(in.object())) tilesAfter.push_back(in.serial());
  });
  EXPECT_EQ(tilesAfter, tilesBefore);
  EXPECT_EQ(tilesBefore.size(), 2u);

  tapOn("o_back_btn");
  ASSERT_GT(stepsUntil([&] { return count("o_back_btn") == 0; }, 20), 0);
  EXPECT_TRUE(menuShown());
  ASSERT_EQ(count("o_about"), 1);
  EXPECT_FALSE(find("o_about")->active());  // the About image stays, frozen
  EXPECT_TRUE(inRoom("menu"));
}

TEST_F(MenuTest, AboutImageIsPlacedFromTheAboutButtonsPosition) {
  Instance& other = named::create(w(), "o_about_btn", 600, 100);
  tap(other.x, other.y);
  ASSERT_EQ(count("o_about"), 1);
  EXPECT_EQ(find("o_about")->x, 370);
  EXPECT_EQ(find("o_about")->y, 50);
}

TEST_F(MenuTest, SecondAboutPressAddsASecondPairAndOneBackPressClosesWithBoth) {
  tapOn("o_about_btn");
  steps(5);
  tapOn("o_about_btn");  // still pressable on the About page
  ASSERT_EQ(count("o_back_btn"), 2);
  ASSERT_EQ(count("o_about"), 2);
  EXPECT_EQ(activeCount("o_back_btn"), 2);
  EXPECT_EQ(activeCount("o_about"), 2);
  for (const Instance* in : all("o_back_btn"))
    EXPECT_EQ(std::pair(in->x, in->y), std::pair(100.0, 470.0));
  for (const Instance* in : all("o_about"))
    EXPECT_EQ(std::pair(in->x, in->y), std::pair(520.0, 240.0));

  // One press reaches both back buttons; the first to fire closes the page
  // and freezes the other, which keeps its count of 1.
  tapOn("o_back_btn");
  for (const Instance* in : all("o_back_btn"))
    EXPECT_EQ(dynamic_cast<const DelayedButton*>(in)->touch, 1);
  ASSERT_GT(stepsUntil([&] { return count("o_back_btn") == 1; }, 20), 0);
  EXPECT_TRUE(menuShown());
  const Instance* left = find("o_back_btn");
  EXPECT_FALSE(left->active());
  EXPECT_EQ(dynamic_cast<const DelayedButton*>(left)->touch, 1);
  steps(100);
  EXPECT_TRUE(menuShown());

  // The next About press thaws it with the rest; it closes the page by itself.
  tapOn("o_about_btn");
  EXPECT_FALSE(menuShown());
  EXPECT_EQ(count("o_back_btn"), 2);
  ASSERT_GT(stepsUntil([&] { return menuShown(); }, 20), 0);
  EXPECT_EQ(count("o_back_btn"), 1);  // the new one, frozen with a count of 0
  EXPECT_EQ(dynamic_cast<const DelayedButton*>(find("o_back_btn"))->touch, 0);
  EXPECT_FALSE(find("o_back_btn")->active());
}

TEST_F(MenuTest, PendingPlayButtonKeepsItsStateThroughTheAboutPage) {
  tapOn("o_play_btn");
  tapOn("o_about_btn");  // before the play button's first firing
  steps(200);
  EXPECT_TRUE(inRoom("menu"));
  EXPECT_EQ(dynamic_cast<const DelayedButton*>(find("o_play_btn"))->touch, 1);

  tapOn("o_back_btn");
  ASSERT_GT(stepsUntil([&] { return menuShown(); }, 20), 0);
  EXPECT_TRUE(inRoom("menu"));
  // No new press: the play button acts at its next firing.
  EXPECT_GT(stepsUntil([&] { return inRoom("seasons"); }, 20), 0);
}

TEST_F(MenuTest, SpentPlayButtonNeverLeavesTheMenu) {
  tapOn("o_play_btn");
  tapOn("o_play_btn");  // two presses before the first firing
  steps(100);
  EXPECT_TRUE(inRoom("menu"));
  EXPECT_EQ(find("o_play_btn")->scale, 1.0);

  tapOn("o_about_btn");
  tapOn("o_back_btn");
  ASSERT_GT(stepsUntil([&] { return menuShown(); }, 20), 0);
  const int before = sounds();
  tapOn("o_play_btn");  // still clicks, never acts
  EXPECT_EQ(sounds(), before + 1);
  steps(100);
  EXPECT_TRUE(inRoom("menu"));
  EXPECT_EQ(dynamic_cast<const DelayedButton*>(find("o_play_btn"))->touch, 3);
}

TEST_F(MenuTest, PlayButtonPressedOnceLeavesForTheLocationSelect) {
  game().press(500, 450);
  steps(1);
  EXPECT_EQ(find("o_play_btn")->scale, 0.8);
  game().release(500, 450);
  steps(1);
  EXPECT_EQ(find("o_play_btn")->scale, 1.0);
  const int took = stepsUntil([&] { return inRoom("seasons"); }, 20);
  EXPECT_GT(took, 0);
  EXPECT_LE(took + 2, 21);  // 1 to 20 frames after the press
}

}  // namespace
}  // namespace skyshot::test

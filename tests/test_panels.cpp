// SPDX-License-Identifier: MIT
// The win and lose panels: which pieces take their places, where they wait
// during play, the score labels, and every way out of a level.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "game/level/catalogue.h"
#include "game/level/clock_gun.h"
#include "game/level/level_start.h"
#include "game/buttons.h"

namespace skyshot::test {
namespace {

constexpr double kSkyX = 20, kSkyY = 530;

struct Place {
  double x, y;
};

// Where each piece stands once its panel is up.
const std::map<std::string, Place> kPlaces = {
    {"o_win_bg", {480, 270}},    {"o_next_lvl", {770, 300}},  {"o_lose_restart", {210, 424}},
    {"o_win_lvls", {210, 194}},  {"o_star3", {380, 400}},     {"o_star", {475, 400}},
    {"o_star2", {570, 400}},     {"o_lose_bg", {480, 270}},   {"o_real_restart", {290, 430}},
    {"o_lose_lvls", {660, 430}}, {"o_lose_menu", {480, 430}},
};
const std::vector<std::string> kLosePanel = {"o_lose_bg", "o_real_restart", "o_lose_lvls",
                                             "o_lose_menu"};
// o_lose_restart belongs to this panel in spite of its name; the lose panel's restart is
// o_real_restart. The stars are left out because their number depends on the score, so each
// outcome adds its own with plus().
const std::vector<std::string> kWinPanel = {"o_win_bg", "o_lose_restart", "o_next_lvl",
                                            "o_win_lvls"};

class PanelTest : public GameFixture {
 protected:
  // Sets lvl_, so it has to run before anything that uses the record. Frames stepped afterwards
  // count from the tap on the start button, not from the room's start.
  void play(int n) {
    lvl_ = &level(n);
    start(lvl_->room);
    steps(180);
    tap(kStartButtonX, kStartButtonY);
  }
  /// The last shot ends the level with this score.
  void endWith(Number score) {
    // With one shot left, the tap below spends the last one and the level is judged on the score
    // set here. Both values must be in place before the tap.
    g()[var::BONUS] = score;
    g()[var::SHOOTER] = 1;
    tap(kSkyX, kSkyY);
    steps(1);  // the judged panel's pieces take their places
  }
  // The piece is tapped wherever it is at the moment, on or off the screen. A missing piece ends
  // only this helper; the calling test runs on with the failure recorded.
  void tapPiece(const std::string& object) {
    const Instance* in = find(object);
    ASSERT_NE(in, nullptr) << object;
    tap(in->x, in->y);
  }
  /// The texts of the last frame in one font, as "text@x,y".
  std::vector<std::string> textsIn(std::string_view font) const {
    // Entries keep the order of drawing, so comparing whole lists checks order and number too. The
    // casts cut off fractions: a text 600 at (455.5, 227) becomes "600@455,227".
    std::vector<std::string> out;
    for (const DrawCmd& c : game().picture().commands())
      if (c.kind == DrawCmd::Kind::Text && c.font(game().picture()) == font)
        out.push_back(std::string(c.text(game().picture())) + "@" + std::to_string(static_cast<int>(c.x)) + "," +
                      std::to_string(static_cast<int>(c.y)));
    return out;
  }
  // Hides the fixture's game() and gives read access only, which the const textsIn() needs;
  // presses in these tests go through game_.
  const Game& game() const { return game_; }

  const LevelRecord* lvl_ = nullptr;
};

// ---- Which pieces come up ----

struct Outcome {
  const char* name;
  Number score;
  // Pieces of kPlaces not named here are expected to be frozen. Each name must be a key of
  // kPlaces, since at() throws for others.
  std::vector<std::string> placed;
  std::vector<std::string> labels;  // PauseScore texts drawn
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << o.name;
}

class PanelOutcomeTest : public PanelTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(PanelOutcomeTest, OnlyThePiecesOfTheOutcomeStandAtTheirPlaces) {
  const Outcome& o = GetParam();
  play(3);
  // Pieces start at y 1000 and fall, o_next_lvl by 4 pixels a frame. These frames carry them past
  // 1000, which the strict comparison below needs for the pieces left frozen.
  steps(100);
  endWith(o.score);
  steps(1);
  for (const auto& [object, place] : kPlaces) {
    SCOPED_TRACE(object);
    const Instance* in = find(object);
    ASSERT_NE(in, nullptr);
    const bool up = std::find(o.placed.begin(), o.placed.end(), object) != o.placed.end();
    EXPECT_EQ(in->active(), up);
    if (up) {
      EXPECT_DOUBLE_EQ(in->x, place.x);
      EXPECT_DOUBLE_EQ(in->y, place.y);
      EXPECT_DOUBLE_EQ(in->dy(), 0);
    } else {
      EXPECT_GT(in->y, 1000) << "frozen where it had fallen to, below the screen";
    }
  }
  EXPECT_EQ(textsIn("PauseScore"), o.labels);
  steps(60);  // placed pieces stay put
  for (const std::string& object : o.placed)
    EXPECT_DOUBLE_EQ(find(object)->y, kPlaces.at(object).y);
}

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Each copy is one light and dark pair, the lower text first. winLabels("750", 2) gives
// 750@455,227 and 750@455,225, then both again: one pair for each star won.
std::vector<std::string> winLabels(const std::string& score, int copies) {
  std::vector<std::string> out;
  for (int i = 0; i < copies; ++i) {
    out.push_back(score + "@455,227");
    out.push_back(score + "@455,225");
  }
  return out;
}

// The scores fit level 3, which the test plays: 599 and 600 sit on either side of the win
// threshold, 750 and 900 bring the second and third star.
INSTANTIATE_TEST_SUITE_P(
    Level3, PanelOutcomeTest,
    ::testing::Values(
        Outcome{"Lost", 599, kLosePanel, {"599@455,217", "599@455,215"}},
        // Exactly the win threshold: the lose panel's flags are up, its pieces frozen.
        Outcome{"OneStarAtT1", 600, plus(kWinPanel, {"o_star3"}), winLabels("600", 1)},
        Outcome{"TwoStars", 750, plus(kWinPanel, {"o_star3", "o_star"}), winLabels("750", 2)},
        Outcome{"ThreeStars", 900, plus(kWinPanel, {"o_star3", "o_star", "o_star2"}),
                winLabels("900", 3)}),
    [](const auto& param) { return std::string(param.param.name); });

// The dark text is drawn later and so lies over the light one. The score must bring a single pair,
// as the list is compared whole.
TEST_F(PanelTest, ScoreLabelsDrawLightThenDarkTwoPixelsHigher) {
  play(1);
  endWith(321);
  std::vector<Rgb> colours;
  for (const DrawCmd& c : game().picture().commands())
    if (c.kind == DrawCmd::Kind::Text && c.font(game().picture()) == "PauseScore") colours.push_back(c.color);
  EXPECT_EQ(colours, (std::vector<Rgb>{{231, 205, 149}, {208, 182, 126}}));
}

// ---- Where the pieces wait ----

TEST_F(PanelTest, PiecesNeverCrossTheScreenDuringTheLongestLevel) {
  const LevelRecord* longest = &level(1);
  for (const LevelRecord& l : levels())
    if (l.time > longest->time) longest = &l;
  play(longest->number);
  g()[var::SHOOTER] = 1'000'000;  // the clock ends it
  int frames = 0;
  // The clock leaving the world marks the end of the level. The second condition stops the loop if
  // that never happens.
  while (count(longest->clock) == 1 && frames < 2 * longest->time * kTickFrames) {
    steps(1);
    ++frames;
    for (const auto& [object, place] : kPlaces) {
      const Instance* in = find(object);
      const SpriteInfo* s = in->kind().sprite;
      // Height of the sprite's upper edge, since y marks its origin: y 1000 with an originY of 50
      // at scale 2 gives 900. From 540 down the piece is wholly below the screen.
      const double top = in->y - (s ? s->originY : 0) * in->scale;
      if (in->active() && in->dy() != 0) {
        ASSERT_GE(top, 540) << object << " at frame " << frames;
      }
    }
  }
  // The exact count proves that the clock ended the loop; running into the limit would leave twice
  // this number.
  EXPECT_EQ(frames, longest->time * kTickFrames);
}

TEST_F(PanelTest, AFallingButtonActsBeforeItsPanelIsUp) {
  play(5);
  steps(40);
  ASSERT_EQ(g()[var::winOne], 0);
  tapPiece("o_next_lvl");  // still falling, below the screen
  EXPECT_EQ(w().roomName(), "lvl6");
}

TEST_F(PanelTest, ButtonsHideAdSlot2OnCreationAndTwoOfThemOnPressToo) {
  play(3);
  int atStart = 0;
  for (const Event& e : events(Event::Kind::AdHide)) atStart += e.id == 2 && e.frame == 0;
  EXPECT_EQ(atStart, 6);  // the six panel buttons
  endWith(100);
  for (const auto& [object, hides] : std::map<std::string, bool>{
           {"o_real_restart", true}, {"o_lose_menu", true}, {"o_lose_lvls", false}}) {
    SCOPED_TRACE(object);
    const Instance* in = find(object);
    game_.press(in->x, in->y);
    game_.release(0, 0);  // released away: no action, the button stays small
    steps(1);
    // Only hides of the frame just run count, which leaves out those from the room's start and
    // from buttons pressed earlier in the loop.
    const uint64_t f = w().frame();
    int hidden = 0;
    for (const Event& e : events(Event::Kind::AdHide)) hidden += e.id == 2 && e.frame == f;
    EXPECT_EQ(hidden, hides ? 1 : 0);
    EXPECT_EQ(w().roomName(), "lvl3");
    EXPECT_DOUBLE_EQ(in->scale, kPressedLook);
  }
}

// ---- Every way out of a level ----

enum class From { LosePanel, WinPanel, Pause };

struct Exit {
  const char* name;
  int level;
  From from;
  const char* button;
  const char* room;  // where it leads
};

void PrintTo(const Exit& e, std::ostream* os) {
  *os << e.name;
}

class ExitTest : public PanelTest, public ::testing::WithParamInterface<Exit> {};

TEST_P(ExitTest, LeadsToItsRoomAndARestartStartsTheLevelAfresh) {
  const Exit& e = GetParam();
  play(e.level);
  steps(45);
  if (e.from == From::Pause) {
    tap(896, 64);  // the overlay's buttons are created now, with 20 frames to their firing
    const uint64_t opened = w().frame();
    steps(5);
    tapPiece(e.button);
    // Works out the frames left, however many the tap took: opened at 300 and now at 306, 13 more
    // lead to 319, the last frame before the firing. The world must not be past opened + 19 here,
    // as the unsigned difference would wrap.
    steps(static_cast<int>(opened + 19 - w().frame()));
    EXPECT_EQ(w().roomName(), lvl_->room) << "a delayed button acts at its next firing";
    steps(1);
  } else {
    // t1 - 1 is the highest score that still loses, 599 on level 3.
    endWith(e.from == From::WinPanel ? lvl_->t3 : lvl_->t1 - 1);
    tapPiece(e.button);
  }
  ASSERT_EQ(w().roomName(), e.room);
  EXPECT_EQ(events(Event::Kind::Room).back().text, e.room);
  if (e.room != lvl_->room) return;
  // Started over: frozen behind the loading, every flag down, every piece new.
  EXPECT_EQ(g()[var::MINI_TIMER], 6);
  EXPECT_EQ(g()[var::TIMER], lvl_->time);
  // The play before the restart changed the shots, and endWith() the score too, so values carried
  // over would show up here.
  EXPECT_EQ(g()[var::SHOOTER], lvl_->ammunition);
  EXPECT_EQ(g()[var::BONUS], 0);
  for (Number flag :
       {g()[var::winOne], g()[var::restartOne], g()[var::nexnOne], g()[var::lvlsOne], g()[var::starOne], g()[var::starOne1],
        g()[var::starOne2], g()[var::loseOne], g()[var::restartOne1], g()[var::lvlsOne1], g()[var::menuOne1]})
    EXPECT_EQ(flag, 0);
  EXPECT_EQ(count("o_score_win") + count("o_score_lose") + count("o_bg_pause"), 0);
  EXPECT_EQ(activeCount("o_mini_taimer"), 1);
  EXPECT_EQ(activeCount(lvl_->clock), 0);
  for (const auto& [object, place] : kPlaces) EXPECT_DOUBLE_EQ(find(object)->y, 1000) << object;
}

// No level follows 16, so its next button leads to desert. The two menu buttons differ:
// o_lose_menu goes to seasons, o_pause_menu to menu.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ExitTest,
    ::testing::Values(Exit{"WinRestart", 3, From::WinPanel, "o_lose_restart", "lvl3"},
                      Exit{"WinNext", 3, From::WinPanel, "o_next_lvl", "lvl4"},
                      Exit{"WinNextAfterTheLastLevel", 16, From::WinPanel, "o_next_lvl", "desert"},
                      Exit{"WinLevels", 3, From::WinPanel, "o_win_lvls", "seasons"},
                      Exit{"LoseRestart", 3, From::LosePanel, "o_real_restart", "lvl3"},
                      Exit{"LoseLevels", 3, From::LosePanel, "o_lose_lvls", "seasons"},
                      Exit{"LoseMenuGoesToTheLocations", 3, From::LosePanel, "o_lose_menu",
                           "seasons"},
                      Exit{"PauseRestart", 3, From::Pause, "o_pause_restart", "lvl3"},
                      Exit{"PauseMenu", 3, From::Pause, "o_pause_menu", "menu"},
                      Exit{"PauseLocations", 3, From::Pause, "o_pause_seasons", "seasons"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace skyshot::test

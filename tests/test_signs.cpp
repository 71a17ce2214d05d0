// SPDX-License-Identifier: MIT
// The signs drawn over the game: the targets on the level select and while a
// level loads, the points a lost level lacked, "NEW BEST!" only for a win
// above the kept best, the HUD's labels, the ring of a missed shot, the mute
// sign and the volume's moment; and that their words can be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/session.h"
#include "frontend/settings.h"
#include "frontend/signs.h"
#include "frontend/texts.h"
#include "game/level/catalogue.h"
#include "game/level/level_start.h"
#include "session_fixture.h"

namespace skyshot::test {
namespace {

class SignsTest : public GameFixture {
 protected:
  void keepBest(int level, long long best) {
    store().open("/save/scores.ini");
    store().write("Scores", bestScoreKey(level), best);
    store().close();
  }
  /// Runs n frames, looking at the game after each as a session does.
  void run(int n = 1) {
    for (int i = 0; i < n; ++i) {
      steps(1);
      look();
    }
  }
  void look() { signs_.update(game(), sound_, now_); }
  /// The words of the signs, in drawing order.
  std::vector<std::string> words() const {
    std::vector<std::string> out;
    for (const OverlayItem& item : signs_.overlay())
      if (item.kind == OverlayItem::Kind::Text) out.push_back(item.text);
    return out;
  }
  bool says(const std::string& text) const {
    const std::vector<std::string> w = words();
    return std::find(w.begin(), w.end(), text) != w.end();
  }
  int rings() const {
    return static_cast<int>(std::count_if(signs_.overlay().begin(), signs_.overlay().end(),
                                          [](const OverlayItem& i) {
                                            return i.kind == OverlayItem::Kind::Ring;
                                          }));
  }
  /// Level 1 in play, then its end with this final score (by the last shot,
  /// fired into empty sky), and its panel in place.
  void endLevel1With(Number score) {
    playLevel();
    look();
    g()[var::BONUS] = score;
    g()[var::SHOOTER] = 1;
    tap(20, 530);
    look();
    run(2);
  }

  Signs signs_{true};
  SoundState sound_;
  double now_ = 0;
};

TEST_F(SignsTest, LevelSelectShowsEveryTilesThreeTargetsUnderItsStars) {
  for (std::string_view room : {"mountains", "tropics", "sity", "desert"}) {
    start(room);
    run(2);
    std::vector<std::string> expected;
    for (const LevelRecord& level : levels())
      if (level.select == room)
        for (int t : {level.t1, level.t2, level.t3}) expected.push_back(std::to_string(t));
    EXPECT_EQ(words(), expected) << room << ": locked levels show theirs too";
  }
  start("seasons");
  run(2);
  EXPECT_TRUE(words().empty()) << "the location select has no tiles";
}

TEST_F(SignsTest, LoadingShowsTheLevelItsTargetsAndTheKeptBest) {
  start("lvl1");
  run(2);
  EXPECT_TRUE(says("LEVEL 1"));
  for (int t : {250, 350, 450}) EXPECT_TRUE(says(std::to_string(t))) << t;
  EXPECT_FALSE(says("BEST 0")) << "no best before the first finish";

  keepBest(1, 320);
  start("lvl1");
  run(2);
  EXPECT_TRUE(says("BEST 320"));
  // The start button waits: one line at the top, out of its way.
  run(180);
  EXPECT_FALSE(says("LEVEL 1"));
  EXPECT_TRUE(says("TARGETS 250 \xc2\xb7 350 \xc2\xb7 450"));
}

TEST_F(SignsTest, ALostLevelSaysWhatWasNeededAndWhatThePlayerHad) {
  endLevel1With(180);
  ASSERT_EQ(game().levelStatus().stage, LevelStage::Lost);
  EXPECT_TRUE(says("NEED 250 \xc2\xb7 YOU HAD 180"));
  EXPECT_FALSE(says("NEW BEST!")) << "a lost level never says new best";
  EXPECT_FALSE(says("SCORE")) << "the HUD's labels go with the HUD";
}

TEST_F(SignsTest, NewBestOnlyWhenTheWinBeatsTheKeptBest) {
  struct Case {
    long long kept;
    Number score;
    bool newBest;
  };
  for (const Case& c : {Case{0, 300, true}, Case{280, 300, true}, Case{300, 300, false},
                        Case{400, 300, false}}) {
    keepBest(1, c.kept);
    endLevel1With(c.score);
    ASSERT_EQ(game().levelStatus().stage, LevelStage::Won) << c.score;
    EXPECT_EQ(says("NEW BEST!"), c.newBest) << "kept " << c.kept << ", score " << c.score;
    // The judgement has kept the new best by now: a later look still knows.
    run(30);
    EXPECT_EQ(says("NEW BEST!"), c.newBest) << "kept " << c.kept << ", 30 frames on";
    EXPECT_FALSE(says("NEED 250 \xc2\xb7 YOU HAD " + std::to_string(c.score)));
  }
}

TEST_F(SignsTest, TheHudIsDrawnAgainOnPlatesWithItsLabels) {
  playLevel();
  look();
  for (const char* label : {"SCORE", "TIME", "SHOTS"}) EXPECT_TRUE(says(label)) << label;
  g()[var::BONUS] = 70;
  run(1);
  EXPECT_TRUE(says("70"));
  EXPECT_TRUE(says(std::to_string(g()[var::TIMER])));
  EXPECT_TRUE(says(std::to_string(g()[var::SHOOTER])));
  // Each number stands where the level clock draws it, in its font, on a plate.
  int plated = 0;
  for (const OverlayItem& item : signs_.overlay())
    if (item.text == "70") {
      EXPECT_EQ(item.font, "BadaBoom");
      EXPECT_EQ(item.x, 15);
      EXPECT_EQ(item.y, 15);
      plated += item.pad > 0;
    }
  EXPECT_EQ(plated, 1);
}

TEST_F(SignsTest, AShotIntoEmptySkyLeavesABriefRingAndAHitNone) {
  playLevel();
  look();
  EXPECT_EQ(rings(), 0);
  tap(480, 520);  // grass: nothing there
  look();
  EXPECT_GT(rings(), 0);
  run(static_cast<int>(Signs::kMissFrames));
  EXPECT_EQ(rings(), 0) << "the ring is gone after its frames";

  tapOn("o_pause");  // a button answers: no miss
  look();
  EXPECT_EQ(rings(), 0);
  EXPECT_EQ(game().missedShots().size(), 1u);
}

TEST_F(SignsTest, PressesOutsidePlayAreNoMisses) {
  start("lvl1");
  run(10);
  tap(480, 520);  // during the loading wait the gun is frozen: no shot at all
  EXPECT_TRUE(game().missedShots().empty());
  start("mountains");
  tap(480, 520);
  EXPECT_TRUE(game().missedShots().empty());
}

TEST_F(SignsTest, TheMuteSignAndTheVolumesMoment) {
  start("menu");
  look();
  EXPECT_FALSE(says("SOUND OFF"));
  sound_.muted = true;
  look();
  EXPECT_TRUE(says("SOUND OFF"));
  Signs page(false);  // the page shows mute with its own button
  page.update(game(), sound_, now_);
  EXPECT_TRUE(page.overlay().empty());

  sound_ = {.muted = false, .volume = 7, .changedAt = 10};
  now_ = 10.5;
  look();
  EXPECT_TRUE(says("VOLUME"));
  const int lit = static_cast<int>(std::count_if(
      signs_.overlay().begin(), signs_.overlay().end(), [](const OverlayItem& i) {
        return i.kind == OverlayItem::Kind::Plate && i.color == Rgb{255, 214, 102};
      }));
  EXPECT_EQ(lit, 7) << "one lit bar a step";
  const uint64_t shown = signs_.generation();
  now_ = 10 + Signs::kVolumeSeconds;
  look();
  EXPECT_FALSE(says("VOLUME"));
  EXPECT_GT(signs_.generation(), shown) << "its going is a change to paint";
}

// ---- through a session ------------------------------------------------------

class SessionSignsTest : public SessionFixture, public SessionListener {
 protected:
  void soundMuted(bool) override {}
  void veilRaised(const Veil&) override {}
  void volumeChanged(int volume) override { told.push_back(volume); }
  bool overlaySays(std::string_view text) {
    for (const OverlayItem& item : s().signs())
      if (item.text == text) return true;
    return false;
  }
  std::vector<int> told;
};

TEST_F(SessionSignsTest, VolumeStepsStayInRangeAndAreShownAndTold) {
  begin({.muteSign = true, .listener = this});
  after(0.1);
  s().painted();
  EXPECT_EQ(s().volume(), kMaxVolume);
  s().stepVolume(1);  // already at the top: nothing to tell, but it shows
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(overlaySays("VOLUME"));
  EXPECT_TRUE(s().needsPaint());
  for (int i = 0; i < 12; ++i) s().stepVolume(-1);
  EXPECT_EQ(s().volume(), 0);
  EXPECT_EQ(told, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  s().setVolume(14);
  EXPECT_EQ(s().volume(), kMaxVolume) << "a remembered value out of range is clamped";
  after(Signs::kVolumeSeconds + 0.1);
  EXPECT_FALSE(overlaySays("VOLUME"));
}

TEST_F(SessionSignsTest, ShouldersSetTheVolumeOnlyWhilePaused) {
  begin({.listener = this});
  start("lvl1");
  steps(180);
  tap(kStartButtonX, kStartButtonY);
  after(1.0);
  s().pad(PadButton::LeftShoulder, true);
  s().pad(PadButton::LeftShoulder, false);
  EXPECT_EQ(s().volume(), kMaxVolume) << "in play the shoulders move the focus";
  s().pauseKey();
  after(0.2);
  ASSERT_EQ(game().levelStatus().stage, LevelStage::Paused);
  s().pad(PadButton::LeftShoulder, true);
  s().pad(PadButton::LeftShoulder, false);
  s().pad(PadButton::LeftShoulder, true);
  EXPECT_EQ(s().volume(), kMaxVolume - 2);
  s().pad(PadButton::RightShoulder, true);
  EXPECT_EQ(s().volume(), kMaxVolume - 1);
}

TEST_F(SessionSignsTest, TheMuteSignFollowsTheSound) {
  begin({.muteSign = true, .listener = this});
  EXPECT_FALSE(overlaySays("SOUND OFF"));
  s().toggleMute();
  EXPECT_TRUE(overlaySays("SOUND OFF"));
  s().setMuted(false);
  EXPECT_FALSE(overlaySays("SOUND OFF"));
}

TEST_F(SessionSignsTest, ClockReadingsALittleOutOfOrderCountNoTimeTwice) {
  begin({.smooth = false, .listener = this});
  s().advance(10.0);  // sets the clock
  int frames = s().advance(10.1);
  frames += s().advance(10.09);  // a timer's reading just before the last frame's
  frames += s().advance(10.2);
  frames += s().advance(10.19);
  frames += s().advance(10.3);
  EXPECT_EQ(frames, 9) << "0.3 s is 9 frames, however the readings interleave";
}

// ---- settings and fonts -----------------------------------------------------

TEST(VolumeSetting, IsRememberedAndAnUnusableOneIsTheDefault) {
  MemoryIniStore store;
  Settings s;
  s.volume = 3;
  writeSettings(store, "/s/settings.ini", s);
  EXPECT_EQ(readSettings(store, "/s/settings.ini").volume, 3);
  for (long long bad : {-1LL, 11LL, 1000LL}) {
    store.open("/s/settings.ini");
    store.write("Settings", "volume", bad);
    store.close();
    EXPECT_EQ(readSettings(store, "/s/settings.ini").volume, 10) << bad;
  }
}

std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(SKYSHOT_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SignWords, AreMadeOfTheFontsCharactersAndTheirFontsAreListed) {
  std::set<char> glyphs;
  std::istringstream lines(sourceFile("assets/font_glyphs.txt"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') glyphs.insert(line.begin(), line.end());
  ASSERT_FALSE(glyphs.empty());
  for (std::string_view word :
       {texts::kSoundOff, texts::kVolume, texts::kLevel, texts::kBest, texts::kTargets,
        texts::kNeed, texts::kYouHad, texts::kNewBest, texts::kScoreLabel, texts::kTimeLabel,
        texts::kShotsLabel, texts::kSeparator})
    for (char c : word) EXPECT_TRUE(glyphs.count(c)) << "'" << c << "' of \"" << word << "\"";
  const std::string fonts = sourceFile("assets/fonts.txt");
  for (std::string_view font : {kSignFont, kSignPanelFont})
    EXPECT_NE(fonts.find("\n" + std::string(font) + " "), std::string::npos) << font;
}

}  // namespace
}  // namespace skyshot::test

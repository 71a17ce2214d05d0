// SPDX-License-Identifier: MIT
// The session every screen shares, on a real game: frames from the wall clock
// with a cap on catch-up, nothing while away, the veil after a return (and the
// browser's start veil), the tap that lifts a veil is no shot and its release
// is swallowed, pointer positions through the letterbox, the pause and mute
// keys, and when the picture needs painting.
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/session.h"
#include "game/buttons.h"
#include "game/level/level_start.h"
#include "game_fixture.h"
#include "session_fixture.h"

namespace skyshot::test {
namespace {

constexpr double kFrame = 1.0 / 30;
constexpr double kPlayX = 500, kPlayY = 450;  // the menu's play button
constexpr double kSkyX = 480, kSkyY = 200;    // open sky in a level

// What the session told the app.
struct Heard final : SessionListener {
  std::vector<bool> mutes;
  std::vector<Veil> veils;
  void soundMuted(bool muted) override { mutes.push_back(muted); }
  void veilRaised(const Veil& veil) override { veils.push_back(veil); }
};

const SessionDef kDesktop{};
const SessionDef kBrowser{.startVeiled = true, .pageVeil = true, .slackSeconds = 2e-3};

class SessionTest : public SessionFixture {
 protected:
  /// A session of this kind, as SessionFixture::begin, that tells heard_ what it says.
  void begin(SessionDef def) {
    def.listener = &heard_;
    SessionFixture::begin(def);
  }
  /// A whole tap through the session, delivered in the frame that follows.
  void tapAt(double x, double y) {
    s().pointerDown(x, y);
    s().pointerUp(x, y);
    steps(1);
  }
  void awayAndBack() {
    s().away();
    s().back();
  }
  const Instance& playButton() const { return *find("o_play_btn"); }
  Number presses() const {
    Number n = -1;
    struct Touch final : VarSink {
      Number& out;
      explicit Touch(Number& o) : out(o) {}
      void add(std::string_view name, double value) override {
        if (name == "touch") out = static_cast<Number>(value);
      }
    } sink(n);
    playButton().vars(sink);
    return n;
  }

  Heard heard_;
};

// ---- time ----

TEST_F(SessionTest, RunsThirtyFramesASecondAndNeverFastForwardsAfterAStall) {
  begin(kDesktop);
  const uint64_t first = w().frame();
  EXPECT_EQ(after(0), 0) << "the first reading only sets the clock";
  struct Case {
    double seconds;
    int frames;
  };
  for (const Case& c : {Case{kFrame, 1}, Case{kFrame / 2, 0}, Case{kFrame / 2, 1}, Case{2.0, 3},
                        Case{kFrame, 1}, Case{-5, 0}, Case{3 * kFrame, 3}, Case{10 * kFrame, 3}})
    EXPECT_EQ(after(c.seconds), c.frames) << c.seconds << " s";
  EXPECT_EQ(w().frame() - first, 12u) << "the frames reported are the frames run";
}

TEST_F(SessionTest, NoFrameRunsWhileAwayOrVeiledAndTheClockRestartsAfter) {
  begin(kDesktop);
  after(0);
  s().away();
  EXPECT_EQ(after(5), 0);
  EXPECT_TRUE(s().isAway());
  s().back();
  EXPECT_EQ(after(5), 0) << "under the veil";
  const uint64_t before = w().frame();
  s().pointerDown(kSkyX, kSkyY);  // lifts the veil
  s().pointerUp(kSkyX, kSkyY);
  EXPECT_EQ(after(10), 0) << "the time under the veil is not made up";
  EXPECT_EQ(after(kFrame), 1);
  EXPECT_EQ(w().frame(), before + 1);
}

// ---- veils ----

TEST_F(SessionTest, TheDesktopVeilsOnlyAfterTheWindowWasAway) {
  begin(kDesktop);
  EXPECT_FALSE(s().veil().up);
  s().back();  // not away: nothing to come back from
  EXPECT_FALSE(s().veil().up);
  awayAndBack();
  const Veil& v = s().veil();
  EXPECT_TRUE(v.up);
  EXPECT_FALSE(v.first);
  EXPECT_EQ(v.text, "TAP TO CONTINUE");
  EXPECT_EQ(v.font, game().overlayFont());
  EXPECT_EQ(heard_.veils.size(), 1u);
}

TEST_F(SessionTest, TheTapThatLiftsTheVeilIsNoShot) {
  begin(kDesktop);
  playLevel();
  awayAndBack();
  tapAt(kSkyX, kSkyY);
  EXPECT_FALSE(s().veil().up);
  EXPECT_EQ(g()[var::SHOOTER], 20) << "the tap on the veil cost a shot";
  tapAt(kSkyX, kSkyY);
  EXPECT_EQ(g()[var::SHOOTER], 19) << "the next tap is a shot";
}

TEST_F(SessionTest, OnlyTheReleaseOfTheLiftingTapIsSwallowed) {
  SessionDef unguarded = kDesktop;
  unguarded.guard = false;  // the game's own rules, which the guard would soften
  begin(unguarded);
  // Pressed twice the play button is spent (it never leaves the menu) and
  // shows whether a press (its count) and a release (its look) got through.
  tapAt(kPlayX, kPlayY);
  s().pointerDown(kPlayX, kPlayY);
  steps(1);
  ASSERT_EQ(presses(), 2);
  ASSERT_EQ(playButton().scale, kPressedLook);
  awayAndBack();
  s().pointerDown(kPlayX, kPlayY);  // lifts the veil
  s().pointerUp(kPlayX, kPlayY);    // swallowed
  steps(1);
  EXPECT_EQ(presses(), 2) << "the lifting press reached the game";
  EXPECT_EQ(playButton().scale, kPressedLook) << "the lifting release reached the game";
  s().pointerUp(kPlayX, kPlayY);
  steps(1);
  EXPECT_EQ(playButton().scale, 1.0) << "a later release was swallowed too";
}

TEST_F(SessionTest, TheBrowserStartsUnderItsStartVeilAndThePageTakesItsTap) {
  begin(kBrowser);
  ASSERT_EQ(heard_.veils.size(), 1u);
  EXPECT_TRUE(heard_.veils[0].first);
  EXPECT_EQ(heard_.veils[0].text, "TAP TO START");
  EXPECT_TRUE(s().veil().up);
  EXPECT_EQ(after(0), 0);
  EXPECT_EQ(after(1), 0);
  tapAt(kPlayX, kPlayY);
  EXPECT_EQ(presses(), 0) << "a tap under the page's veil reached the game";
  EXPECT_TRUE(s().veil().up) << "only the page's resume lifts its veil";
  s().resume();
  EXPECT_FALSE(s().veil().up);
  tapAt(kPlayX, kPlayY);
  EXPECT_EQ(presses(), 1) << "no release is swallowed after the page's veil";
  EXPECT_EQ(playButton().scale, 1.0);
}

TEST_F(SessionTest, TheBrowserVeilsAgainAfterTheTabWasHidden) {
  begin(kBrowser);
  s().away();
  s().resume();  // while hidden the page cannot be tapped: ignored
  s().back();    // still under the start veil: it stays the start veil
  EXPECT_EQ(heard_.veils.size(), 1u);
  EXPECT_TRUE(s().veil().first);
  s().resume();
  s().away();
  s().resume();  // while hidden the page cannot be tapped: ignored
  tapAt(kPlayX, kPlayY);
  EXPECT_EQ(presses(), 0) << "a tap while hidden reached the game";
  s().back();
  ASSERT_EQ(heard_.veils.size(), 2u);
  EXPECT_FALSE(heard_.veils[1].first);
  EXPECT_EQ(heard_.veils[1].text, "TAP TO CONTINUE");
  EXPECT_TRUE(s().veil().up);
}

// ---- pointer ----

TEST_F(SessionTest, PointerPositionsGoThroughTheLetterbox) {
  begin(kDesktop);
  playLevel();
  // 1920 x 1200: the room at scale 2 with bars of 60 above and below.
  s().setView(fitRoom(1920, 1200));
  struct Case {
    double x, y;
    bool shot;
  };
  for (const Case& c : {Case{960, 30, false}, Case{960, 1170, false}, Case{960, 60, true},
                        Case{0, 600, true}, Case{1919, 1139, true}, Case{960, 1140, false}}) {
    const Number before = g()[var::SHOOTER];
    tapAt(c.x, c.y);
    EXPECT_EQ(g()[var::SHOOTER], before - (c.shot ? 1 : 0)) << c.x << ", " << c.y;
  }
  // And the point lands where it should: the menu's play button at scale 2.
  start("menu");
  steps(1);
  tapAt(2 * kPlayX, 60 + 2 * kPlayY);
  EXPECT_EQ(presses(), 1);
}

// ---- keys ----

TEST_F(SessionTest, ThePauseKeyTapsThePauseButtonOnlyWhenThereIsOneToTap) {
  struct Case {
    const char* what;
    bool veiled, away, pauses;
  };
  for (const Case& c :
       {Case{"in play", false, false, true}, Case{"under the veil", true, false, false},
        Case{"while away", false, true, false}}) {
    SCOPED_TRACE(c.what);
    begin(kDesktop);
    playLevel();
    if (c.veiled) awayAndBack();
    if (c.away) s().away();
    s().pauseKey();
    steps(2);
    EXPECT_EQ(count("o_pause_score") > 0, c.pauses);
    if (c.away) s().back();
  }
}

TEST_F(SessionTest, ThePauseKeyDoesNothingWhereThereIsNoPauseButton) {
  begin(kDesktop);
  const size_t sounds = events(Event::Kind::Sound).size();
  s().pauseKey();
  steps(1);
  EXPECT_TRUE(inRoom("menu"));
  EXPECT_EQ(events(Event::Kind::Sound).size(), sounds) << "something was pressed";
  EXPECT_FALSE(game().pressPauseButton());
}

TEST_F(SessionTest, SoundIsOffWhileAwayAndBackToThePlayersChoiceAfter) {
  for (bool playerMuted : {false, true}) {
    SCOPED_TRACE(playerMuted ? "muted by the player" : "not muted");
    heard_ = {};
    begin(kDesktop);
    if (playerMuted) s().toggleMute();
    EXPECT_EQ(s().muted(), playerMuted);
    awayAndBack();
    std::vector<bool> expected;
    if (playerMuted) expected.push_back(true);  // the M key
    expected.push_back(true);                   // away
    expected.push_back(playerMuted);            // back
    EXPECT_EQ(heard_.mutes, expected);
  }
  s().toggleMute();
  EXPECT_FALSE(s().muted());
  EXPECT_EQ(heard_.mutes.back(), false);
}

// ---- painting ----

TEST_F(SessionTest, ThePictureIsPaintedOnlyWhenItChanged) {
  begin(kDesktop);
  EXPECT_TRUE(s().needsPaint()) << "the first picture";
  s().painted();
  EXPECT_FALSE(s().needsPaint());
  after(0);
  after(kFrame / 2);
  EXPECT_FALSE(s().needsPaint()) << "no frame ran";
  after(kFrame / 2);
  EXPECT_TRUE(s().needsPaint()) << "a frame ran";
  s().painted();
  s().invalidate();
  EXPECT_TRUE(s().needsPaint()) << "asked for";
  s().away();
  EXPECT_FALSE(s().needsPaint()) << "nothing is painted while away";
  s().back();
  EXPECT_TRUE(s().needsPaint()) << "the veil";
  s().painted();
  after(1);
  EXPECT_FALSE(s().needsPaint()) << "under the veil the picture stands still";
  s().pointerDown(kSkyX, kSkyY);
  EXPECT_TRUE(s().needsPaint()) << "the veil was lifted";
}

// ---- smooth motion ----

// Where each instance's sprite is drawn, by serial.
std::map<uint64_t, double> drawnX(const DrawList& picture) {
  std::map<uint64_t, double> xs;
  for (const DrawCmd& c : picture.commands())
    if (c.kind == DrawCmd::Kind::Sprite && c.id != 0) xs[c.id] = c.x;
  return xs;
}

TEST_F(SessionTest, InPlayEveryDisplayFrameIsPaintedWithSpritesOnTheirWay) {
  for (const double hz : {60.0, 144.0}) {
    SCOPED_TRACE(hz);
    begin(kDesktop);
    playLevel();
    for (int i = 0; i < 90; ++i) after(kFrame);  // birds in the sky
    std::map<uint64_t, double> last = drawnX(s().picture());
    int stillPaints = 0;
    for (int i = 0; i < static_cast<int>(hz); ++i) {
      after(1 / hz);
      ASSERT_TRUE(s().needsPaint()) << "display frame " << i;
      const std::map<uint64_t, double> now = drawnX(s().picture());
      s().painted();
      bool moved = false;
      for (const auto& [id, x] : now) moved = moved || (last.contains(id) && last[id] != x);
      if (!moved) ++stillPaints;
      last = now;
    }
    EXPECT_EQ(stillPaints, 0) << "display frames painted where nothing moved on";
  }
}

TEST_F(SessionTest, TheBlendedPictureLiesBetweenTheLastTwoGameFrames) {
  begin(kDesktop);
  playLevel();
  for (int i = 0; i < 90; ++i) after(kFrame);
  std::map<uint64_t, double> before = drawnX(game().picture());
  after(kFrame);
  const std::map<uint64_t, double> last = drawnX(game().picture());
  const std::map<uint64_t, double> start = drawnX(s().picture());  // just as the frame ran
  after(kFrame / 2);
  const std::map<uint64_t, double> half = drawnX(s().picture());
  EXPECT_EQ(drawnX(game().picture()), last) << "the game's own frame is never blended";
  int checked = 0;
  for (const auto& [id, x] : last) {
    if (!before.contains(id) || std::abs(x - before[id]) >= Interpolator::kJump) {
      EXPECT_EQ(half.at(id), x) << "new or teleported: where it stands";
      continue;
    }
    EXPECT_EQ(start.at(id), before[id]) << "instance " << id << " at the frame's start";
    EXPECT_NEAR(half.at(id), (before[id] + x) / 2, 1e-9) << "instance " << id << " half way";
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST_F(SessionTest, PausedOrUnderAVeilAStillPictureIsPaintedOnce) {
  begin(kDesktop);
  playLevel();
  for (int i = 0; i < 90; ++i) after(kFrame);
  s().pauseKey();
  for (int i = 0; i < 60; ++i) after(1.0 / 60);  // the overlay comes up
  s().painted();
  int paints = 0;
  for (int i = 0; i < 600; ++i) {
    after(1.0 / 60);
    if (s().needsPaint()) ++paints, s().painted();
  }
  EXPECT_EQ(paints, 0) << "paused, the picture stands still";
  EXPECT_FALSE(s().inMotion());
  awayAndBack();
  EXPECT_TRUE(s().needsPaint()) << "the veil";
  s().painted();
  for (int i = 0; i < 60; ++i) after(1.0 / 60);
  EXPECT_FALSE(s().needsPaint()) << "under the veil";
}

TEST_F(SessionTest, WithoutSmoothingThePictureIsTheGameFrame) {
  SessionDef def = kDesktop;
  def.smooth = false;
  begin(def);
  playLevel();
  for (int i = 0; i < 90; ++i) after(kFrame);
  after(kFrame);
  s().painted();
  after(kFrame / 2);
  EXPECT_EQ(&s().picture(), &game().picture());
  EXPECT_FALSE(s().needsPaint()) << "between game frames nothing changes";
}

}  // namespace
}  // namespace skyshot::test

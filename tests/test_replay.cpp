// SPDX-License-Identifier: MIT
// Replays: the file form, the recording of a level as it is played, checking
// a run by playing it again, and the keeping of each level's best run.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "backends/file/replay_folder.h"
#include "frontend/best_runs.h"
#include "frontend/texts.h"
#include "frontend/watch.h"
#include "frontend/watching.h"
#include "game/game.h"
#include "game/level/level_start.h"
#include "game/replay.h"
#include "replay_bot.h"
#include "run_program.h"

namespace skyshot {
namespace {

using test::QuietGame;
using test::playToTheEnd;
namespace fs = std::filesystem;

// One won run of level 1, recorded once for the tests that need one.
const Replay& wonRun() {
  static const Replay run = [] {
    QuietGame q;
    EXPECT_TRUE(q.game.start("lvl1"));
    std::optional<Replay> r = playToTheEnd(q.game);
    EXPECT_TRUE(r.has_value());
    return r.value_or(Replay{});
  }();
  return run;
}

ReplayCheck check(const Replay& replay) {
  QuietGame q;
  return checkReplay(q.game, replay);
}

// ---------------------------------------------------------------- the file form

TEST(ReplayFile, RoundTripsEveryKindOfInput) {
  Replay r{.version = std::string(Game::version()),
           .outcome = {.level = 16, .score = -150, .stars = 0},
           .random = 0xFEDCBA9876543210ULL,
           .frames = kMaxReplayFrames};
  // Whole and half pixels, pointer pixels that are no sixteenth, off the
  // room, several in one frame, a long idle gap.
  r.inputs = {{0, true, 480, 300},       {0, false, 480, 300},   {5, true, 102.53125, 150.5},
              {5, false, 0.1, 1.0 / 3},  {900, true, -20, 1e8},  {kMaxReplayFrames - 1, false, 959.9375, 539}};
  r.scores = {{4, 30}, {5, 60}, {800, -90}, {kMaxReplayFrames - 1, -150}};
  const std::string bytes = encodeReplay(r);
  const ReplayReading back = decodeReplay(bytes, Game::version());
  ASSERT_EQ(back.problem, ReplayProblem::None) << back.message;
  EXPECT_EQ(back.replay, r);
  // The text for an address carries the same bytes.
  const std::string text = replayToText(bytes);
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  EXPECT_EQ(replayFromText(text), bytes);
}

TEST(ReplayFile, TextFormRefusesForeignCharactersAndLengths) {
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                  std::string("\xff\x00\x80", 3)})
    EXPECT_EQ(replayFromText(replayToText(bytes)), bytes);
  EXPECT_EQ(replayFromText("QUJD+w"), std::nullopt);  // '+' is not of the address alphabet
  EXPECT_EQ(replayFromText("QUJDR"), std::nullopt);   // no byte ends after 5 letters
  EXPECT_EQ(replayFromText("QR"), std::nullopt);      // bits left over that are not 0
}

TEST(ReplayFile, SaysWhatIsWrong) {
  Replay other = wonRun();
  other.version = "0.1.0";
  struct Case {
    std::string bytes;
    ReplayProblem problem;
  } cases[] = {
      {"", ReplayProblem::NotAReplay},
      {"[Scores]\nlvl1_score=200\n", ReplayProblem::NotAReplay},
      {"SKYSHOT REPLAY\n", ReplayProblem::NotAReplay},
      {encodeReplay(wonRun()).substr(0, 40), ReplayProblem::Damaged},
      {encodeReplay(other), ReplayProblem::OtherVersion},
  };
  for (const Case& c : cases) {
    const ReplayReading r = decodeReplay(c.bytes, Game::version());
    EXPECT_EQ(r.problem, c.problem) << c.bytes.size() << " bytes: " << r.message;
    EXPECT_FALSE(r.message.empty());
  }
  const ReplayReading r = decodeReplay(encodeReplay(other), Game::version());
  EXPECT_EQ(r.replay.version, "0.1.0");
  EXPECT_NE(r.message.find("0.1.0"), std::string::npos) << r.message;
}

// Every byte of a won run's file, changed in three ways: the checksum
// refuses it, or it reads as another version's or another run, which never
// verifies as the one recorded.
TEST(ReplayFile, AnyChangedByteIsRefusedOrNeverVerifies) {
  const std::string bytes = encodeReplay(wonRun());
  int refused = 0, played = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (const int flip : {0x01, 0x80, 0xFF}) {
      std::string changed = bytes;
      changed[i] = static_cast<char>(changed[i] ^ flip);
      const ReplayReading r = decodeReplay(changed, Game::version());
      if (r.problem != ReplayProblem::None) {
        ++refused;
        continue;
      }
      ++played;
      EXPECT_FALSE(check(r.replay).verified) << "byte " << i << " ^ " << flip;
    }
  }
  EXPECT_EQ(refused + played, static_cast<int>(bytes.size()) * 3);
  EXPECT_EQ(played, 0) << "the checksum sees every changed byte";
}

// ---------------------------------------------------------------- recording and checking

TEST(ReplayCheck, ARecordedWinVerifiesWithItsScore) {
  const Replay& run = wonRun();
  ASSERT_GE(run.outcome.stars, 1);
  EXPECT_EQ(run.outcome.level, 1);
  EXPECT_EQ(run.version, Game::version());
  EXPECT_FALSE(run.inputs.empty());
  EXPECT_EQ(run.scores.back().score, run.outcome.score);
  EXPECT_LT(encodeReplay(run).size(), 4096U) << "a level is a few kilobytes at most";
  const ReplayCheck c = check(run);
  EXPECT_TRUE(c.verified);
  EXPECT_TRUE(c.judged);
  EXPECT_EQ(c.outcome, run.outcome);
  EXPECT_EQ(c.frames, run.frames);
  EXPECT_FALSE(c.firstDifference.has_value());
}

// A level replays alone: level 2 played after level 1 (the random source has
// moved on, the globals hold what level 1 left) checks in a fresh game.
TEST(ReplayCheck, ALevelPlayedAfterAnotherReplaysAlone) {
  QuietGame q;
  ASSERT_TRUE(q.game.start("lvl1"));
  ASSERT_TRUE(playToTheEnd(q.game, 5).has_value());
  ASSERT_TRUE(q.game.start("lvl2"));
  const std::optional<Replay> second = playToTheEnd(q.game, 2);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->outcome.level, 2);
  EXPECT_TRUE(check(*second).verified);
}

TEST(ReplayCheck, AChangedRunSaysWhereItWentAnotherWay) {
  Replay changed = wonRun();
  // The first shot that scored goes into the empty sky instead.
  const uint32_t scored = changed.scores.front().frame;
  ReplayInput* shot = nullptr;
  for (ReplayInput& in : changed.inputs)
    if (in.press && in.frame <= scored) shot = &in;
  ASSERT_NE(shot, nullptr);
  for (ReplayInput& in : changed.inputs)
    if (in.frame == shot->frame) in.y = 20;
  const ReplayCheck c = check(changed);
  EXPECT_FALSE(c.verified);
  ASSERT_TRUE(c.firstDifference.has_value());
  EXPECT_EQ(*c.firstDifference, scored);

  Replay claimsMore = wonRun();
  claimsMore.outcome.score += 10;
  EXPECT_FALSE(check(claimsMore).verified);
  Replay cutShort = wonRun();
  cutShort.frames -= 1;
  EXPECT_FALSE(check(cutShort).verified);
}

TEST(ReplayRecording, DebugCommandsAndRoomSwitchesKeepARunFromBeingHandedOn) {
  struct Case {
    const char* what;
    void (*meddle)(Game&);
  } cases[] = {
      {"set", [](Game& g) { g.setGlobal("TIMER", 1); }},
      {"create", [](Game& g) { g.create("o_bird_1", 100, 200); }},
      {"room", [](Game& g) { g.start("lvl1"); }},  // starts again: the run before is dropped
  };
  for (const Case& c : cases) {
    QuietGame q;
    int handed = 0;
    q.game.onRunFinished([&handed](const Replay&) { ++handed; });
    ASSERT_TRUE(q.game.start("lvl1"));
    auto startPlay = [&q] {
      for (int i = 0; i < 181; ++i) q.game.frame();
      q.game.press(kStartButtonX, kStartButtonY);
      q.game.release(kStartButtonX, kStartButtonY);
      for (int i = 0; i < 30; ++i) q.game.frame();
    };
    startPlay();
    c.meddle(q.game);
    if (std::string_view(c.what) == "room") startPlay();  // the level started again runs on its own
    for (int i = 0; i < 2000 && !q.game.outcome(); ++i) q.game.frame();
    ASSERT_TRUE(q.game.outcome().has_value()) << c.what;
    // Only the level started again is a run of its own; the meddled ones are not handed on.
    EXPECT_EQ(handed, std::string_view(c.what) == "room" ? 1 : 0) << c.what;
  }
}

// ---------------------------------------------------------------- keeping the best

struct Shelf {
  MemoryReplayShelf shelf;
  std::vector<std::string> notices;
  BestRuns best{shelf, [this](const std::string& n) { notices.push_back(n); }};
};

Replay withOutcome(int stars, Number score) {
  Replay r = wonRun();
  r.outcome.stars = stars;
  r.outcome.score = score;
  return r;
}

TEST(BestRuns, KeepsMoreStarsThenTheHigherScoreAndNeverALoss) {
  Shelf s;
  struct Step {
    int stars;
    Number score;
    bool kept;
  } steps[] = {
      {0, 200, false},  // lost
      {1, 260, true},   {1, 250, false}, {1, 260, false},  // as good is not better
      {2, 360, true},   {1, 990, false},                  // stars count first
      {2, 400, true},   {3, 450, true},
  };
  for (const Step& st : steps) {
    EXPECT_EQ(s.best.offer(withOutcome(st.stars, st.score)), st.kept) << st.stars << " " << st.score;
    const std::optional<Replay> kept = s.best.kept(1);
    if (st.kept) {
      ASSERT_TRUE(kept.has_value());
      EXPECT_EQ(kept->outcome.score, st.score);
    }
  }
  EXPECT_EQ(s.shelf.writes(), 4);
  EXPECT_TRUE(s.notices.empty());
}

TEST(BestRuns, ADamagedOrForeignFileIsPassedOverWithOneNoticeAndReplaced) {
  Replay other = withOutcome(3, 9999);
  other.version = "0.1.0";
  for (const std::string& bad : {std::string("garbage"), encodeReplay(other),
                                encodeReplay(withOutcome(3, 9999)).substr(1)}) {
    Shelf s;
    s.shelf.write(1, bad);
    EXPECT_FALSE(s.best.kept(1).has_value());
    EXPECT_FALSE(s.best.kept(1).has_value());
    ASSERT_EQ(s.notices.size(), 1U) << "one notice, however often it is read";
    EXPECT_NE(s.notices[0].find("passed over"), std::string::npos) << s.notices[0];
    EXPECT_TRUE(s.best.offer(withOutcome(1, 250)));
    EXPECT_EQ(s.best.kept(1)->outcome.score, 250);
  }
}

// ---------------------------------------------------------------- the replays/ folder

class ReplayFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("skyshot-replays-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ReplayFolderTest, WritesWholeFilesInReplaysAndReadsThemBack) {
  ReplayFolder folder(dir_.string());
  EXPECT_EQ(folder.read(3), std::nullopt);
  ASSERT_TRUE(folder.write(3, "first"));
  ASSERT_TRUE(folder.write(3, "second run"));
  EXPECT_EQ(folder.read(3), "second run");
  EXPECT_EQ(folder.where(3), (dir_ / "replays" / "lvl3.replay").string());
  // Nothing else is left in the folder: no temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "replays"), {}), 1);
}

TEST_F(ReplayFolderTest, LeavesAnythingButARegularFileAlone) {
  ReplayFolder folder(dir_.string());
  const fs::path replays = dir_ / "replays";
  fs::create_directories(replays / "lvl2.replay");
  fs::create_directories(dir_ / "a-folder");
  fs::create_symlink(dir_ / "a-folder", replays / "lvl4.replay");
  fs::create_symlink(dir_ / "nowhere", replays / "lvl6.replay");
  ASSERT_EQ(::mkfifo((replays / "lvl8.replay").c_str(), 0644), 0);
  for (const int level : {2, 4, 6, 8}) {
    EXPECT_EQ(folder.read(level), std::nullopt) << level;
    EXPECT_FALSE(folder.write(level, "run")) << level;
  }
  EXPECT_TRUE(fs::is_directory(replays / "lvl2.replay"));
  EXPECT_TRUE(fs::is_empty(dir_ / "a-folder"));
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  EXPECT_TRUE(fs::is_fifo(replays / "lvl8.replay"));
  // A link to a file is followed, as for the progress file: the link stays.
  { std::ofstream(dir_ / "kept-elsewhere") << "old run"; }
  fs::create_symlink(dir_ / "kept-elsewhere", replays / "lvl9.replay");
  EXPECT_EQ(folder.read(9), "old run");
  EXPECT_TRUE(folder.write(9, "new run"));
  EXPECT_TRUE(fs::is_symlink(replays / "lvl9.replay"));
  EXPECT_EQ(test::slurp(dir_ / "kept-elsewhere"), "new run");
}

// A save that fails on its way (the disk is full) leaves the kept run as it was.
TEST_F(ReplayFolderTest, AFailedSaveLeavesTheOldRun) {
  struct FullDisk final : FileOps {
    FileOps& real = posixFileOps();
    int open(const char* p, int f, mode_t m) override { return real.open(p, f, m); }
    int close(int fd) override { return real.close(fd); }
    ssize_t read(int fd, void* b, std::size_t n) override { return real.read(fd, b, n); }
    ssize_t write(int, const void*, std::size_t) override {
      errno = ENOSPC;
      return -1;
    }
    int fsync(int fd) override { return real.fsync(fd); }
    int fstat(int fd, struct stat* st) override { return real.fstat(fd, st); }
    int stat(const char* p, struct stat* st) override { return real.stat(p, st); }
    int lstat(const char* p, struct stat* st) override { return real.lstat(p, st); }
    int realPath(const char* p, std::string& r) override { return real.realPath(p, r); }
    int fchmod(int fd, mode_t m) override { return real.fchmod(fd, m); }
    int rename(const char* a, const char* b) override { return real.rename(a, b); }
    int unlink(const char* p) override { return real.unlink(p); }
    int mkdir(const char* p, mode_t m) override { return real.mkdir(p, m); }
    int flock(int fd, int op) override { return real.flock(fd, op); }
    int listDir(const char* p, std::vector<std::string>& n) override { return real.listDir(p, n); }
  } full;
  ASSERT_TRUE(ReplayFolder(dir_.string()).write(5, "kept run"));
  ReplayFolder failing(dir_.string(), full);
  EXPECT_FALSE(failing.write(5, "new run"));
  EXPECT_EQ(failing.read(5), "kept run");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "replays"), {}), 1);
}

}  // namespace
}  // namespace skyshot

namespace skyshot {
namespace {

// ---------------------------------------------------------------- watching

// Watching plays the run to its end on a store of its own: the player's
// progress file and kept replays stay byte for byte as they were.
TEST_F(ReplayFolderTest, WatchingLeavesTheProgressFileAndTheReplaysAsTheyWere) {
  const fs::path scores = dir_ / "scores.ini";
  { std::ofstream(scores) << "[Scores]\nlvl1_score=840 ; my best\n"; }
  ReplayFolder folder(dir_.string());
  ASSERT_TRUE(folder.write(1, encodeReplay(wonRun())));
  const std::string scoresBefore = test::slurp(scores);
  const std::string keptBefore = test::slurp(dir_ / "replays" / "lvl1.replay");

  QuietGame watcher;  // the services a shell hands its watch: a store in memory
  Watch watch(watcher.platform, wonRun());
  ASSERT_TRUE(watch.ok());
  double now = 0;
  while (!watch.over() && now < 600) watch.advance(now += 1.0 / 60);
  EXPECT_TRUE(watch.over());
  EXPECT_EQ(watch.played(), wonRun().frames);
  const ReplayInput& last = wonRun().inputs.back();
  EXPECT_TRUE(watch.aim().shown && watch.aim().x == last.x && watch.aim().y == last.y)
      << "the crosshair stands where the run last pressed or let go";
  EXPECT_EQ(test::slurp(scores), scoresBefore);
  EXPECT_EQ(test::slurp(dir_ / "replays" / "lvl1.replay"), keptBefore);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2) << "scores.ini and replays/ only";
}

TEST(Watch, PlaysAtItsSpeedPausesAndLeaves) {
  QuietGame watcher;
  Watch watch(watcher.platform, wonRun());
  ASSERT_TRUE(watch.ok());
  watch.advance(0);  // sets the clock
  EXPECT_EQ(watch.advance(1.0), 3) << "30 frames a second, at most 3 at once at 1x";
  watch.setSpeed(4);
  int ran = 0;
  for (int i = 1; i <= 30; ++i) ran += watch.advance(1.0 + i / 60.0);
  EXPECT_EQ(ran, 60) << "half a second at 4x";
  EXPECT_TRUE(watch.key(Key::Space));
  EXPECT_TRUE(watch.paused());
  EXPECT_EQ(watch.advance(5), 0);
  const uint32_t at = watch.played();
  // The controls along the bottom, pressed where they are drawn.
  bool pressed = false;
  for (const OverlayMark& m : watch.marks()) {
    if (m.kind == OverlayMark::Kind::Text && m.text == texts::kWatchPlay && !pressed) {
      pressed = watch.press(m.x + 5, m.y + 5);
    }
  }
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(watch.paused());
  EXPECT_TRUE(watch.key(Key::Tab));
  EXPECT_EQ(watch.speed(), 1) << "Tab goes round the speeds: 4x, then 1x";
  EXPECT_FALSE(watch.press(480, 200)) << "a press on the game is no control";
  EXPECT_EQ(watch.played(), at);
  EXPECT_TRUE(watch.key(Key::Escape));
  EXPECT_TRUE(watch.left());
}

TEST(WatchOffers, StandUnderLevelButtonsWithAKeptRunAndOnTheWinPanel) {
  Shelf s;
  ASSERT_TRUE(s.best.offer(wonRun()));  // level 1
  QuietGame q;
  ASSERT_TRUE(q.game.start("mountains"));
  q.game.frame();
  std::vector<WatchOffer> offers = watchOffers(q.game, s.best);
  ASSERT_EQ(offers.size(), 1U);
  EXPECT_EQ(offers[0].level, 1);
  const RoomBox& b = offers[0].box;
  EXPECT_EQ(offerAt(offers, b.left + 1, b.top + 1), &offers[0]);
  EXPECT_EQ(offerAt(offers, b.left - 1, b.top + 1), nullptr);
  // No button of the game lies under an offer, so a press there is never a press on the game.
  for (const ButtonSpot& spot : q.game.buttons()) EXPECT_EQ(offerAt(offers, spot.x, spot.y), nullptr);
  // Won again, the win panel offers the run kept.
  ASSERT_TRUE(q.game.start("lvl1"));
  ASSERT_TRUE(playToTheEnd(q.game).has_value());
  offers = watchOffers(q.game, s.best);
  ASSERT_EQ(offers.size(), 1U);
  EXPECT_EQ(offers[0].level, 1);
  for (const ButtonSpot& spot : q.game.buttons()) EXPECT_EQ(offerAt(offers, spot.x, spot.y), nullptr);
}

}  // namespace
}  // namespace skyshot

namespace skyshot {
namespace {

// The shells hand their input to Watching first: a press on an offer starts
// watching (and its release goes nowhere), keys work the watch, Esc leaves,
// and the game hears none of it.
TEST(Watching, TakesThePressesAndKeysThatWatchAndGivesTheRestToTheGame) {
  Shelf s;
  ASSERT_TRUE(s.best.offer(wonRun()));
  QuietGame player, watcher;
  ASSERT_TRUE(player.game.start("mountains"));
  player.game.frame();
  Watching watching(s.best, watcher.platform);
  EXPECT_TRUE(watching.findOffers(player.game, false).empty()) << "none while the game does not run";
  const std::vector<WatchOffer> offers = watching.findOffers(player.game, true);
  ASSERT_EQ(offers.size(), 1U);
  EXPECT_FALSE(watching.pointer(true, true, 480, 100)) << "a press elsewhere is the game's";
  EXPECT_FALSE(watching.pointer(false, true, 480, 100));
  EXPECT_FALSE(watching.key(Key::Escape, true)) << "no watch: keys are the game's";
  const RoomBox& b = offers[0].box;
  EXPECT_TRUE(watching.pointer(true, true, b.left + 2, b.top + 2));
  ASSERT_NE(watching.watch(), nullptr);
  EXPECT_TRUE(watching.pointer(false, true, b.left + 2, b.top + 2)) << "its release is swallowed";
  EXPECT_TRUE(watching.findOffers(player.game, true).empty()) << "no offers over a watch";
  EXPECT_FALSE(watching.key(Key::M, true)) << "mute stays the shell's";
  EXPECT_TRUE(watching.key(Key::Space, true));
  EXPECT_TRUE(watching.watch()->paused());
  EXPECT_FALSE(watching.advance(1.0));
  EXPECT_TRUE(watching.key(Key::Escape, true));
  EXPECT_TRUE(watching.advance(1.1)) << "left: the shell goes back to its game";
  EXPECT_EQ(watching.watch(), nullptr);
  EXPECT_EQ(player.game.world().roomName(), "mountains");
}

}  // namespace
}  // namespace skyshot

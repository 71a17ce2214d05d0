// SPDX-License-Identifier: MIT
// Replays through skyshot-sim: a level won from a script keeps its run in
// replays/, and --verify checks a file, writing nothing anywhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game.h"
#include "game/replay.h"
#include "replay_bot.h"
#include "run_program.h"

namespace skyshot {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;
using test::runCommand;
using test::slurp;

// A sim script that plays level 1 as the bot played it, its inputs frame by
// frame, for `--seed 7 --room lvl1` (the bot's game started so).
std::string scriptOfABotWin() {
  test::QuietGame q;
  EXPECT_TRUE(q.game.start("lvl1"));
  const std::optional<Replay> run = test::playToTheEnd(q.game);
  EXPECT_TRUE(run && run->outcome.stars > 0);
  std::ostringstream s;
  s.precision(17);
  size_t next = 0;
  for (uint32_t frame = 0; run && frame < run->frames; ++frame) {
    for (; next < run->inputs.size() && run->inputs[next].frame == frame; ++next) {
      const ReplayInput& in = run->inputs[next];
      s << (in.press ? "press " : "release ") << std::fixed << in.x << " " << in.y << "\n";
    }
    s << "step\n";
  }
  s << "step 10\n";
  return s.str();
}

class ReplayCli : public test::ScratchDirTest {
 protected:
  ReplayCli() : ScratchDirTest("skyshot-replay-test-") {}

  ProgramRun sim(const std::string& args, const std::string& script = "") {
    std::ofstream(dir_ / "script", std::ios::binary) << script;
    return runCommand(std::string(SKYSHOT_SIM_PATH) + " " + args + " < " + (dir_ / "script").string(),
                      dir_);
  }
  // Verifies a file with a home of its own: nothing may appear in it.
  ProgramRun verify(const fs::path& file) {
    fs::create_directories(dir_ / "home");
    return runCommand("env -u XDG_DATA_HOME HOME=" + (dir_ / "home").string() + " " +
                          SKYSHOT_SIM_PATH + " --verify " + file.string(),
                      dir_);
  }
  fs::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  // Plays the bot's win of level 1 in the sim: the run kept in replays/.
  fs::path keptWin() {
    const ProgramRun r = sim("--seed 7 --room lvl1 --save-dir " + (dir_ / "save").string(), scriptOfABotWin());
    EXPECT_EQ(r.status, 0) << r.err;
    return dir_ / "save" / "replays" / "lvl1.replay";
  }
};

TEST_F(ReplayCli, AWinKeptInReplaysVerifiesWithTheScoreOfTheProgressFile) {
  const fs::path kept = keptWin();
  ASSERT_TRUE(fs::is_regular_file(kept));
  const std::string before = slurp(kept);
  const ProgramRun r = verify(kept);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.rfind("{\"verified\": true, \"level\": 1, \"score\": ", 0), 0U) << r.out;
  const std::string scores = slurp(dir_ / "save" / "scores.ini");
  const size_t at = scores.find("lvl1_score=");
  ASSERT_NE(at, std::string::npos) << scores;
  const std::string best = scores.substr(at + 11, scores.find('\n', at) - at - 11);
  EXPECT_NE(r.out.find("\"score\": " + best + ","), std::string::npos) << r.out << scores;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line";
  // Nothing written anywhere: the home stays empty, the replay as it was.
  EXPECT_TRUE(fs::is_empty(dir_ / "home"));
  EXPECT_EQ(slurp(kept), before);
}

TEST_F(ReplayCli, ARunTheDriverChangedIsNotKept) {
  std::string script = scriptOfABotWin();
  script.insert(script.find("step\n"), "set SPEED1 17\n");
  const ProgramRun r = sim("--seed 7 --room lvl1 --save-dir " + (dir_ / "save").string(), script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "save" / "replays" / "lvl1.replay"));
}

TEST_F(ReplayCli, ExitStatusSaysVerifiedDivergedOrNoReplay) {
  const std::string bytes = slurp(keptWin());
  ASSERT_FALSE(bytes.empty());
  ReplayReading reading = decodeReplay(bytes, Game::version());
  ASSERT_EQ(reading.problem, ReplayProblem::None);

  Replay claimsMore = reading.replay;
  claimsMore.outcome.score += 100;
  Replay missed = reading.replay;
  for (ReplayInput& in : missed.inputs) in.y = 10;  // every shot into the top of the sky
  Replay other = reading.replay;
  other.version = "0.1.0";
  std::string flipped = bytes;
  flipped[flipped.size() / 2] ^= 0x10;

  struct Case {
    std::string name, bytes;
    int status;
    std::string says;
  } cases[] = {
      {"claims-more", encodeReplay(claimsMore), 1, "\"first_difference_frame\": null"},
      {"missed", encodeReplay(missed), 1, "\"first_difference_frame\": "},
      {"other-version", encodeReplay(other), 1, "0.1.0"},
      {"flipped", flipped, 2, "damaged replay"},
      {"garbage", "hello\n", 2, "not a Skyshot replay"},
      {"empty", "", 2, "not a Skyshot replay"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = verify(write(c.name, c.bytes));
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.name << ": " << r.out << r.err;
    if (c.status == 1) {
      EXPECT_EQ(r.out.rfind("{\"verified\": false, \"level\": 1, ", 0), 0U) << r.out;
    }
  }
  const ProgramRun folder = verify(dir_);
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.err.find("is not a file"), std::string::npos) << folder.err;
  const ProgramRun missing = verify(dir_ / "nothing-here");
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(fs::is_empty(dir_ / "home"));
}

}  // namespace
}  // namespace skyshot

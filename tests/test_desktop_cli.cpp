// SPDX-License-Identifier: MIT
// The desktop game's command line: the parser on its own, then the built
// skyshot program with no display at all (DISPLAY and WAYLAND_DISPLAY unset),
// as over SSH.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "options.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using skyshot::test::ProgramRun;
using skyshot::test::runCommand;
using skyshot::test::ScratchDirTest;
using skyshot::DesktopOptions;
using skyshot::ParsedCommandLine;
using skyshot::parseDesktopOptions;

// Puts the program's name in front as argv[0], so the cases list only what a player types and
// parse({}) hands over an argc of 1. The vector is taken by value, so the insert leaves the
// caller's list alone. No null pointer closes the array: argc alone marks its end.
ParsedCommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "skyshot");
  return parseDesktopOptions(static_cast<int>(args.size()), args.data());
}

TEST(DesktopOptions, NoArgumentsRunWindowedWithTheDefaults) {
  const ParsedCommandLine r = parse({});
  EXPECT_TRUE(r.run);
  EXPECT_FALSE(r.options.fullscreen);
  EXPECT_FALSE(r.options.saveDir.has_value());
  EXPECT_FALSE(r.options.seed.has_value());
}

TEST(DesktopOptions, GoodCommandLinesSetTheirOptions) {
  struct Case {
    std::vector<const char*> args;
    bool fullscreen;
    const char* saveDir;  // nullptr: unset
    // Signed so that -1 can stand for unset; seeds above the signed range have a test of their own
    // below.
    long long seed;       // -1: unset
  };
  // When an option is repeated the last one wins, in either order for the two window modes: seeds
  // 7 then 9 leave 9.
  const Case cases[] = {
      {{"--fullscreen"}, true, nullptr, -1},
      {{"--fullscreen", "--windowed"}, false, nullptr, -1},
      {{"--windowed", "--fullscreen"}, true, nullptr, -1},
      {{"--save-dir", "/tmp/a b"}, false, "/tmp/a b", -1},
      {{"--save-dir=/tmp/x"}, false, "/tmp/x", -1},
      {{"--save-dir", "-odd"}, false, "-odd", -1},  // the next word is the value
      {{"--seed", "0"}, false, nullptr, 0},
      {{"--seed=42", "--fullscreen"}, true, nullptr, 42},
      {{"--seed", "7", "--seed", "9"}, false, nullptr, 9},
  };
  for (const Case& c : cases) {
    // Copied into strings because gtest prints a const char* with its address, which would clutter
    // the trace.
    SCOPED_TRACE(::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end())));
    const ParsedCommandLine r = parse(c.args);
    // A refused line leaves no options worth comparing, so the test ends here and shows the
    // parser's text.
    ASSERT_TRUE(r.run) << r.text;
    EXPECT_EQ(r.options.fullscreen, c.fullscreen);
    EXPECT_EQ(r.options.saveDir.has_value(), c.saveDir != nullptr);
    if (c.saveDir) {
      EXPECT_EQ(r.options.saveDir.value_or(""), c.saveDir);
    }
    // Presence is checked apart from the value: with --seed 0, value_or(0) alone would pass even
    // if the seed had never been set.
    EXPECT_EQ(r.options.seed.has_value(), c.seed >= 0);
    if (c.seed >= 0) {
      EXPECT_EQ(r.options.seed.value_or(0), static_cast<std::uint64_t>(c.seed));
    }
  }
}

// The limit is 2^64 - 1. Without an overflow check the next number would wrap to 0 and the twenty
// nines to 7766279631452241919, both of which look like ordinary seeds.
TEST(DesktopOptions, TheLargestSeedFitsAndOneMoreDoesNot) {
  EXPECT_EQ(parse({"--seed", "18446744073709551615"}).options.seed.value_or(0),
            18446744073709551615ull);
  EXPECT_EQ(parse({"--seed", "18446744073709551616"}).exitStatus, 2);
  EXPECT_EQ(parse({"--seed", "99999999999999999999"}).exitStatus, 2);
}

TEST(DesktopOptions, BadCommandLinesExitTwoWithTheReasonAndTheUsage) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  };
  // The malformed seeds match only the quoted tail of the message, which shows that the word
  // reached the number check unchanged: -1 is read as the seed's value, not as an option, and the
  // blank in ' 1' is kept.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-h"}, "unknown option '-h'"},
      {{"level1"}, "unknown option 'level1'"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--save-dir"}, "--save-dir needs a value"},
      {{"--save-dir="}, "--save-dir needs a directory"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "got '-1'"},
      {{"--seed", "+1"}, "got '+1'"},
      {{"--seed", "1.5"}, "got '1.5'"},
      {{"--seed", "1e3"}, "got '1e3'"},
      {{"--seed", "0x10"}, "got '0x10'"},
      {{"--seed", ""}, "got ''"},
      {{"--seed", " 1"}, "got ' 1'"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},  // the first fault counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end())));
    const ParsedCommandLine r = parse(c.args);
    EXPECT_FALSE(r.run);
    EXPECT_EQ(r.exitStatus, 2);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(r.text.rfind("skyshot: ", 0), 0u) << r.text;
    EXPECT_NE(r.text.find(c.reason), std::string::npos) << r.text;
    EXPECT_NE(r.text.find(skyshot::desktopUsage()), std::string::npos) << r.text;
  }
}

TEST(DesktopOptions, HelpAndVersionStopBeforeAnyWindow) {
  // Parsing stops at --help, so the --bogus after it is never reported; in the other order --bogus
  // is the error.
  const ParsedCommandLine help = parse({"--fullscreen", "--help", "--bogus"});
  EXPECT_FALSE(help.run);
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.text, skyshot::desktopUsage());
  const ParsedCommandLine version = parse({"--version"});
  EXPECT_FALSE(version.run);
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.text, "skyshot " SKYSHOT_VERSION "\n");
}

// ---- the built program, with no display

std::vector<std::string> lines(const std::string& text) {
  // A closing newline adds no empty entry, so "a\n" gives one line and an empty text gives none.
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

class DesktopProgram : public ScratchDirTest {
 protected:
  DesktopProgram() : ScratchDirTest("skyshot-desktop-test-") {}

  // Runs PROGRAM with ARGS where no display can be found (and none is forced).
  ProgramRun run(const std::string& program, const std::string& args) {
    // SDL_VIDEODRIVER goes too, since a driver named there, such as dummy, could open a window
    // without a display. Program and arguments are joined unquoted, so neither may hold a path
    // with spaces.
    return runCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + program + " " + args + " < /dev/null",
        dir_);
  }
};

TEST_F(DesktopProgram, HelpAndVersionWorkWithoutADisplay) {
  const ProgramRun help = run(SKYSHOT_DESKTOP_PATH, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, skyshot::desktopUsage());
  EXPECT_EQ(help.err, "");
  for (const char* program : {SKYSHOT_DESKTOP_PATH, SKYSHOT_SIM_PATH}) {
    const ProgramRun version = run(program, "--version");
    // Each program must introduce itself by its own file name, so one expectation serves both.
    const std::string name = fs::path(program).filename().string();
    EXPECT_EQ(version.status, 0) << name;
    EXPECT_EQ(version.out, name + " " SKYSHOT_VERSION "\n");
    EXPECT_EQ(version.err, "") << name;
  }
}

TEST_F(DesktopProgram, TheSimListsVersionInItsHelp) {
  const ProgramRun help = run(SKYSHOT_SIM_PATH, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
}

TEST_F(DesktopProgram, ABadOptionPrintsTheUsageOnStderrAndExitsTwo) {
  const ProgramRun r = run(SKYSHOT_DESKTOP_PATH, "--fullscreen --no-such-option");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // Compared whole, so stderr holds the reason, the usage and nothing else.
  EXPECT_EQ(r.err, std::string("skyshot: unknown option '--no-such-option'\n") +
                       skyshot::desktopUsage());
}

TEST_F(DesktopProgram, AStartWithoutADisplaySaysWhyAndPointsToTheSim) {
  // The save directory lies inside the scratch directory and does not exist yet, so its absence at
  // the end shows that the failed start did not create it.
  const ProgramRun r = run(SKYSHOT_DESKTOP_PATH, "--save-dir " + (dir_ / "save").string());
  // Status 1 tells a failed start from a bad command line, which exits with 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  const std::vector<std::string> said = lines(r.err);
  // Must hold before said[0] is read below.
  ASSERT_EQ(said.size(), 1u) << r.err;
  EXPECT_NE(said[0].find("cannot open a window"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("DISPLAY"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("skyshot-sim"), std::string::npos) << said[0];
  EXPECT_FALSE(fs::exists(dir_ / "save")) << "nothing is saved by a game that never started";
}

}  // namespace

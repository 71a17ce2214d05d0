// SPDX-License-Identifier: MIT
// skyshot-sim as a program: options, commands, the state line, strict errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <vector>
#include <string>

#include "frontend/controls.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using SimRun = skyshot::test::ProgramRun;
using skyshot::test::runCommand;
using skyshot::test::ScratchDirTest;
using skyshot::test::slurp;

class SimCli : public ScratchDirTest {
 protected:
  SimCli() : ScratchDirTest("skyshot-sim-test-") {}

  SimRun sim(const std::string& args, const std::string& script,
             const std::string& outPath = std::string()) {
    std::ofstream(dir_ / "script", std::ios::binary) << script;
    return runCommand(std::string(SKYSHOT_SIM_PATH) + " --save-dir " + (dir_ / "save").string() +
                          " " + args + " < " + (dir_ / "script").string(),
                      dir_, outPath);
  }
};

TEST_F(SimCli, StateLineDescribesTheGame) {
  SimRun r = sim("--room lvl1", "state\nstep 3\ncreate o_shooter 1 2\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, second, extra;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_FALSE(std::getline(lines, extra)) << "only state lines on stdout";
  EXPECT_EQ(first.rfind("{\"frame\": 0, \"room\": \"lvl1\", "
                        "\"aim\": {\"x\": 480.0, \"y\": 270.0, \"shown\": false}, "
                        "\"globals\": {\"BONUS\": 0, ", 0),
            0u)
      << first;
  EXPECT_NE(first.find("{\"frame\": 0, \"kind\": \"room\", \"name\": \"lvl1\"}"), std::string::npos);
  EXPECT_NE(first.find("\"TIMER\": 30"), std::string::npos);
  EXPECT_EQ(second.rfind("{\"frame\": 3, ", 0), 0u);
  EXPECT_NE(second.find("\"object\": \"o_shooter\", \"x\": 1.0, \"y\": 2.0, \"active\": "),
            std::string::npos);
  EXPECT_EQ(second.find("\"kind\": \"room\""), std::string::npos) << "events are only the new ones";
  EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(SimCli, TapIsDeliveredInTheNextFrameAndRecorded) {
  // A gun made by hand hears every press from the next frame on.
  SimRun r = sim("--room seasons", "create o_shooter 0 0\ntap 100 100\nstate\nstep\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto second = r.out.substr(r.out.find('\n') + 1);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')).find("\"kind\": \"sound\""), std::string::npos);
  EXPECT_NE(second.find("{\"frame\": 1, \"kind\": \"sound\", \"id\": 1}"), std::string::npos)
      << second.substr(0, 400);
}

TEST_F(SimCli, SetAndQuit) {
  SimRun r = sim("--room lvl2", "set BONUS 42\nset star7 1\nquit\nbogus line never read\n");
  EXPECT_EQ(r.status, 0) << r.err;
  SimRun s = sim("--room lvl2", "set BONUS 42\nset lvl12_score3 -3\nstate\n");
  EXPECT_NE(s.out.find("\"BONUS\": 42"), std::string::npos);
  EXPECT_NE(s.out.find("\"lvl12_score3\": -3"), std::string::npos);
}

TEST_F(SimCli, BadInputNamesTheLineAndExitsWithTwo) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"step\nfly 1 2\n", "skyshot-sim: line 2: unknown command 'fly'"},
      {"# comment\n\ncreate o_brid_1 1 2\n", "skyshot-sim: line 3: unknown object 'o_brid_1'"},
      {"room lvl17\n", "skyshot-sim: line 1: unknown room 'lvl17'"},
      {"set SCORE 1\n", "skyshot-sim: line 1: unknown variable 'SCORE'"},
      {"set BONUS 1.5\n", "skyshot-sim: line 1: 'set' needs a whole number"},
      {"tap 1\n", "skyshot-sim: line 1: 'tap' takes 2 arguments, got 1"},
      {"press 1 nan\n", "skyshot-sim: line 1: 'press' needs two numbers"},
      {"press 1x 2\n", "skyshot-sim: line 1: 'press' needs two numbers"},
      {"step -1\n", "skyshot-sim: line 1: 'step' needs a whole number"},
      {"step 2 3\n", "skyshot-sim: line 1: 'step' takes 0 or 1 arguments"},
      {"state now\n", "skyshot-sim: line 1: 'state' takes 0 arguments"},
      {"screenshot /nonexistent-dir/x.png\n", "skyshot-sim: line 1: "},
  };
  for (const Case& c : cases) {
    SimRun r = sim("--room lvl1", c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.script << " gave: " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_FALSE(fs::exists("/nonexistent-dir/x.png"));
}

TEST_F(SimCli, BadOptionsPrintUsageAndExitWithTwo) {
  for (const char* args : {"--seed", "--seed x", "--seed -1", "--display-width 0", "--frobnicate",
                           "--room nowhere", "--script /no/such/file"}) {
    SimRun r = sim(args, "");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("skyshot-sim: ", 0), 0u) << args << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << args;
  }
  SimRun help = sim("--help", "");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: skyshot-sim"), std::string::npos);
}

// Numbers are decimal only and every count has a ceiling (a step of 9e15
// frames would run for decades).
TEST_F(SimCli, NumbersAreDecimalAndCountsBounded) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"step 9000000000000000\n", "'step' needs a whole number of frames from 0 to 1000000"},
      {"step 1000001\n", "'step' needs a whole number of frames from 0 to 1000000"},
      {"step 0x10\n", "'step' needs a whole number"},
      {"step 1e3\n", "'step' needs a whole number"},
      {"step 1.0\n", "'step' needs a whole number"},
      {"tap 0x10 5\n", "'tap' needs two numbers"},
      {"tap 1e3 5\n", "'tap' needs two numbers"},
      {"tap inf 5\n", "'tap' needs two numbers"},
      {"tap 5 -infinity\n", "'tap' needs two numbers"},
      {"press NaN 5\n", "'press' needs two numbers"},
      {"press 10000000000 5\n", "'press' needs two numbers"},
      {"press . 5\n", "'press' needs two numbers"},
      {"create o_shooter 0x1 2\n", "'create' needs two numbers"},
      {"set BONUS 0x10\n", "'set' needs a whole number"},
      {"set BONUS 1e3\n", "'set' needs a whole number"},
      {"set BONUS 99999999999999999999\n", "'set' needs a whole number"},
  };
  for (const Case& c : cases) {
    SimRun r = sim("--room lvl1", c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.err.rfind(std::string("skyshot-sim: line 1: ") + c.message, 0), 0u)
        << c.script << " gave: " << r.err;
  }
  for (const char* args : {"--seed 0x10", "--seed 1e3", "--seed 99999999999999999999",
                           "--seed 18446744073709551616", "--seed -5",
                           "--display-width 1e3", "--display-width 100001"}) {
    SimRun r = sim(args, "");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("skyshot-sim: ", 0), 0u) << args << ": " << r.err;
  }
  SimRun fine = sim("--room lvl1 --seed 18446744073709551615",
                    "tap +1.5 -0.25\ntap .5 3.\nstep 0\nset BONUS -9007199254740991\nstate\n");
  EXPECT_EQ(fine.status, 0) << fine.err;
  EXPECT_NE(fine.out.find("\"BONUS\": -9007199254740991"), std::string::npos);
  SimRun help = sim("--help", "");
  EXPECT_NE(help.out.find("at most 1000000"), std::string::npos) << "the ceiling is documented";
}

// The driver takes every seed the desktop game takes, 0 to 2^64 - 1, and
// uses all of its bits: a seed and the same seed plus 2^63 give different
// menus, and the spellings seeds had before (a plus sign, minus zero) play as
// they did.
TEST_F(SimCli, SeedsCoverTheGamesRange) {
  const std::string look = "step 1200\nstate\n";
  auto menu = [&](const std::string& seed) {
    SimRun r = sim("--seed " + seed, look);
    EXPECT_EQ(r.status, 0) << seed << ": " << r.err;
    return r.out;
  };
  EXPECT_NE(menu("5"), menu("9223372036854775813"));
  EXPECT_NE(menu("18446744073709551615"), menu("9223372036854775807"));
  EXPECT_EQ(menu("+5"), menu("5"));
  EXPECT_EQ(menu("-0"), menu("0"));
  EXPECT_EQ(menu("0005"), menu("5"));
  SimRun help = sim("--help", "");
  EXPECT_NE(help.out.find("0 to 18446744073709551615"), std::string::npos) << help.out;
}

// An error line quotes a short piece of the word, with nothing raw in it that
// a terminal would act on.
TEST_F(SimCli, ErrorLinesQuoteShortEscapedWords) {
  const std::string huge(10 * 1000 * 1000 / 2, 'x');
  struct Case {
    std::string script;
    std::string expected;
  };
  const Case cases[] = {
      {"fly" + huge + "\n", ""},
      {"create \x1b[31mred\x07 1 2\n", "unknown object '\\x1b[31mred\\x07'"},
      {"room caf\xc3\xa9\n", "unknown room 'caf\\xc3\\xa9'"},
      {"tap 1 2\x01\n", "'tap' needs two numbers, got '2\\x01'"},
  };
  for (const Case& c : cases) {
    SimRun r = sim("--room lvl1", c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_LT(r.err.size(), 200u) << r.err.substr(0, 300);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 300);
    EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end() - 1,
                             [](char ch) { return static_cast<unsigned char>(ch) < 0x20 ||
                                                  static_cast<unsigned char>(ch) >= 0x7f; }))
        << r.err.substr(0, 300);
    if (!c.expected.empty()) {
      EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
  }
  SimRun longLine = sim("--room lvl1", "step\n# " + std::string(100000, 'c') + "\nstep\n");
  EXPECT_EQ(longLine.status, 2);
  EXPECT_EQ(longLine.err.rfind("skyshot-sim: line 2: cannot read standard input", 0), 0u)
      << longLine.err;
}

// What the program reads and writes besides commands: a script that is a
// directory, standard output that cannot be written, a file in the way of a
// screenshot, leftovers of a save killed in an earlier run.
TEST_F(SimCli, InputOutputAndFilesInTheWay) {
  fs::create_directories(dir_ / "adir");
  SimRun r = sim("--script " + (dir_ / "adir").string(), "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("is a directory"), std::string::npos) << r.err;

  if (fs::exists("/dev/full")) {
    SimRun full = sim("--room lvl1", "state\nstep\n", "/dev/full");
    EXPECT_EQ(full.status, 2);
    EXPECT_NE(full.err.find("cannot write standard output"), std::string::npos) << full.err;
  }

#ifdef SKYSHOT_SIM_HAS_SCREENSHOTS
  const fs::path notes = dir_ / "notes.txt";
  std::ofstream(notes) << "my notes";
  SimRun refused = sim("--room lvl1", "step\nscreenshot " + notes.string() + "\n");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("not a PNG"), std::string::npos) << refused.err;
  EXPECT_EQ(slurp(notes), "my notes");
  SimRun dirRefused = sim("--room lvl1", "step\nscreenshot " + (dir_ / "adir").string() + "\n");
  EXPECT_EQ(dirRefused.status, 2);
  const fs::path shot = dir_ / "shot.png";
  ASSERT_EQ(sim("--room lvl1", "step\nscreenshot " + shot.string() + "\n").status, 0);
  SimRun again = sim("--room menu", "step\nscreenshot " + shot.string() + "\n");
  EXPECT_EQ(again.status, 0) << again.err << " (a PNG it wrote is replaced)";
  EXPECT_NE(fs::file_size(shot), 0u);
#endif

  fs::create_directories(dir_ / "save");
  std::ofstream(dir_ / "save" / "scores.ini.999.3.tmp") << "[Scores]\nst";
  EXPECT_EQ(sim("", "quit\n").status, 0);
  EXPECT_FALSE(fs::exists(dir_ / "save" / "scores.ini.999.3.tmp"))
      << "a killed save's leftovers go at the next start";
}

TEST_F(SimCli, ScriptFileAndSeedReplayTheSameRun) {
  std::ofstream(dir_ / "play") << "step 400\ntap 480 300\nstep 2000\nstate\n";
  const std::string args = "--room lvl9 --seed 7 --script " + (dir_ / "play").string();
  SimRun a = sim(args, "");
  SimRun b = sim(args, "");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_FALSE(a.out.empty());
}

}  // namespace

// A script that never asks for state keeps only the newest events: when the
// log reaches 20000 events the older half goes. The state line after a long
// run lists what is left, ending with the newest, and says how many went; the
// next state line starts afresh and says nothing of it.
TEST_F(SimCli, EventLogKeepsTheNewestAndCountsTheDropped) {
  // Every start of the menu records five events: the room, an ad shown, three
  // hidden; 4001 starts (the first before the script) record 20005.
  std::string script;
  for (int i = 0; i < 4000; ++i) script += "room menu\n";
  script += "state\nroom lvl1\nstate\n";
  SimRun r = sim("", script);
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, second;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  auto count = [](const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(first, "{\"frame\": 0, \"kind\": "), 10005u);
  EXPECT_NE(first.find("\"events\": [{\"frame\": 0, \"kind\": \"room\", \"name\": \"menu\"}"),
            std::string::npos)
      << "the 10000 dropped are the oldest 2000 starts";
  EXPECT_NE(first.find("{\"frame\": 0, \"kind\": \"ad_hide\", \"slot\": 1}], \"events_dropped\": 10000}"),
            std::string::npos);
  EXPECT_EQ(second.find("events_dropped"), std::string::npos);
  EXPECT_EQ(count(second, "\"kind\": \"room\""), 1u);
}

namespace {

// The "aim" object of a state line: x, y, shown.
struct Aim {
  double x = -1, y = -1;
  bool shown = false;
};
Aim aimOf(const std::string& line) {
  Aim a;
  const size_t at = line.find("\"aim\": ");
  if (at == std::string::npos) return a;
  char shown[8] = {};
  if (std::sscanf(line.c_str() + at, "\"aim\": {\"x\": %lf, \"y\": %lf, \"shown\": %5[a-z]", &a.x,
                  &a.y, shown) == 3)
    a.shown = std::string(shown) == "true";
  return a;
}
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace

TEST_F(SimCli, KeysAndTheStickMoveTheAimFrameByFrame) {
  SimRun r = sim("--room seasons",
                 "state\n"
                 "key right down\nstate\nstep\nstate\nstep 9\nkey right up\nstep\nstate\nstep 5\nstate\n"
                 "key left\nstep\nstate\n"
                 "pad leftx -1\nstep\nstate\npad leftx 0.15\nstep 3\nstate\n"
                 "pad leftx 0\npad lefty 0.6\nstep\nstate\npad lefty 0\n"
                 "tap 5 5\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 10u);
  std::vector<Aim> a;
  for (const auto& l : lines) a.push_back(aimOf(l));
  EXPECT_EQ(a[0].x, 480);
  EXPECT_FALSE(a[0].shown) << "hidden until the first key";
  EXPECT_EQ(a[1].x, 480) << "a key moves the aim in the next frame, not at once";
  EXPECT_TRUE(a[1].shown);
  EXPECT_EQ(a[2].x, 483) << "a held key starts precisely";
  // Ten frames held, faster each frame (3, 4.5, 6 ... pixels), then one more
  // frame with the key up.
  EXPECT_EQ(a[3].x, 480 + 10 * 3 + 1.5 * (9 * 10 / 2));
  EXPECT_EQ(a[4].x, a[3].x) << "the aim stops when the key comes up";
  EXPECT_EQ(a[5].x, a[4].x - 3) << "a key tapped between two frames nudges the aim once";
  EXPECT_EQ(a[6].x, a[5].x - 32) << "the stick at full deflection";
  EXPECT_EQ(a[7].x, a[6].x) << "inside the dead zone";
  EXPECT_EQ(a[7].y, 270);
  EXPECT_EQ(a[8].y, 270 + 32 * 0.5) << "past the dead zone, in proportion";
  EXPECT_FALSE(a[9].shown) << "a pointer input hides the crosshair";
}

TEST_F(SimCli, TheTriggerIsAShotAtTheAimAndTabWalksTheButtons) {
  // Level 1 past its loading; Tab goes to the start button, the trigger
  // presses it; then a trigger in open sky costs one shot.
  SimRun r = sim("--room lvl1",
                 "step 190\nkey tab\nstate\nkey space\nstep 30\nstate\nkey down down\nstep 3\n"
                 "key down up\nkey z\nstep\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 3u);
  const Aim onStart = aimOf(lines[0]);
  EXPECT_NE(lines[0].find("\"object\": \"o_btn_start\", \"x\": " + std::to_string(int(onStart.x))),
            std::string::npos)
      << "Tab put the aim on the start button";
  EXPECT_NE(lines[1].find("\"SHOOTER\": 20"), std::string::npos) << "play began, no shot spent";
  EXPECT_NE(lines[2].find("\"SHOOTER\": 19"), std::string::npos) << "the trigger is one shot";
}

TEST_F(SimCli, PauseKeysPauseAndResume) {
  for (const char* key : {"key escape", "key p", "pad start"}) {
    SimRun r = sim("--room lvl1", std::string("step 190\ntap 480 300\nstep 40\n") + key +
                                      "\nstep 30\nstate\n" + key + "\nstep 30\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"o_bg_pause\""), std::string::npos) << key << " paused";
    EXPECT_EQ(lines[1].find("\"o_bg_pause\""), std::string::npos) << key << " resumed";
    EXPECT_NE(lines[1].find("\"SHOOTER\": 20"), std::string::npos) << "the resume gives the shot back";
  }
}

TEST_F(SimCli, BadKeysAndPadValuesAreErrors) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"key\n", "skyshot-sim: line 1: 'key' takes 1 or 2 arguments, got 0"},
      {"key left down up\n", "skyshot-sim: line 1: 'key' takes 1 or 2 arguments, got 3"},
      {"step\nkey jump\n", "skyshot-sim: line 2: unknown key 'jump'"},
      {"key LEFT\n", "skyshot-sim: line 1: unknown key 'LEFT'"},
      {"key left sideways\n", "skyshot-sim: line 1: 'key' needs 'down' or 'up', got 'sideways'"},
      {"pad x\n", "skyshot-sim: line 1: unknown gamepad button 'x'"},
      {"pad a held\n", "skyshot-sim: line 1: 'pad' needs 'down' or 'up', got 'held'"},
      {"pad leftx\n", "skyshot-sim: line 1: 'pad leftx' needs a number from -1 to 1"},
      {"pad leftx 1.5\n", "skyshot-sim: line 1: 'pad leftx' needs a number from -1 to 1, got '1.5'"},
      {"pad lefty -2\n", "skyshot-sim: line 1: 'pad lefty' needs a number from -1 to 1"},
      {"pad lefty nan\n", "skyshot-sim: line 1: 'pad lefty' needs a number from -1 to 1"},
      {"pad leftx down\n", "skyshot-sim: line 1: 'pad leftx' needs a number from -1 to 1"},
      {"pad rightx 0\n", "skyshot-sim: line 1: unknown gamepad button 'rightx'"},
      {"pad leftx 1e-1\n", "skyshot-sim: line 1: 'pad leftx' needs a number from -1 to 1, got '1e-1'"},
      {"pad lefty 0x1\n", "skyshot-sim: line 1: 'pad lefty' needs a number from -1 to 1"},
      {"key \x1b[2Jleft\n", "skyshot-sim: line 1: unknown key '\\x1b[2Jleft'"},
  };
  for (const Case& c : cases) {
    SimRun r = sim("--room lvl1", c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.script << " gave: " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  SimRun help = sim("--help", "");
  for (const char* word : {"key NAME [down|up]", "pad BUTTON [down|up]", "pad leftx V", "--guard"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  // Every name the commands take is listed, from the same tables.
  for (const auto& names : {skyshot::keyNames(), skyshot::padButtonNames()})
    for (std::string_view name : names)
      EXPECT_NE(help.out.find(" " + std::string(name)), std::string::npos) << name;
}

// The two input tours (tests/scripts, written by make_input_tours.py): the
// whole road from the menu to a won level 1 and back to the location select,
// with pause and resume on the way, on the keyboard alone and on a gamepad alone.
TEST_F(SimCli, TheGameIsPlayedWithTheKeyboardOrAGamepadAlone) {
  for (const char* tour : {"keys.sim", "gamepad.sim"}) {
    SCOPED_TRACE(tour);
    const fs::path script = fs::path(SKYSHOT_SOURCE_DIR) / "tests" / "scripts" / tour;
    // Nothing but the input of the one device, frames and state lines.
    const std::string device = std::string(tour) == "keys.sim" ? "key " : "pad ";
    std::istringstream text(slurp(script));
    int inputs = 0;
    for (std::string line; std::getline(text, line);) {
      if (line.empty() || line[0] == '#' || line.rfind("step ", 0) == 0 || line == "state") continue;
      EXPECT_EQ(line.rfind(device, 0), 0u) << "not " << device << "input: " << line;
      ++inputs;
    }
    EXPECT_GT(inputs, 20);

    SimRun r = sim("--seed 1 --script " + script.string(), "");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("\"o_bg_pause\""), std::string::npos) << "paused";
    EXPECT_EQ(lines[1].find("\"o_bg_pause\""), std::string::npos) << "resumed";
    EXPECT_EQ(lines[1].find("\"room\": \"lvl1\""), lines[1].find("\"room\"")) << "still in the level";
    EXPECT_NE(lines[2].find("\"key\": \"star1\", \"value\": 1"), std::string::npos) << "won";
    EXPECT_NE(lines[2].find("\"key\": \"lvl2_lock\", \"value\": 1"), std::string::npos);
    EXPECT_EQ(lines[3].rfind("\"room\": \"seasons\"", 0), std::string::npos);
    EXPECT_NE(lines[3].find("\"room\": \"seasons\""), std::string::npos) << "back at the locations";
  }
}

namespace {

// The save folder without --save-dir, by the rule the desktop game shares: an
// absolute XDG_DATA_HOME, else an absolute HOME's .local/share; with neither
// the sim refuses to start rather than save under the folder it runs in (or
// at the root of the file system).
TEST_F(SimCli, SaveFolderRule) {
  struct Case {
    const char* name;
    std::string env;  ///< for env -i
    std::string folder;  ///< where scores.ini goes, "" for nowhere
  };
  const std::string d = dir_.string();
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", "XDG_DATA_HOME=" + d + "/xdg HOME=" + d + "/home",
       d + "/xdg/Skyshot/skyshot"},
      {"relative XDG_DATA_HOME", "XDG_DATA_HOME=data HOME=" + d + "/home",
       d + "/home/.local/share/Skyshot/skyshot"},
      {"HOME only", "HOME=" + d + "/home/", d + "/home/.local/share/Skyshot/skyshot"},
      {"relative XDG_DATA_HOME, empty HOME", "XDG_DATA_HOME=data HOME=", ""},
      {"neither", "", ""},
      {"both the root", "XDG_DATA_HOME=/ HOME=/", ""},
      {"relative HOME", "HOME=home", ""},
  };
  const std::string script = std::string(SKYSHOT_SOURCE_DIR) + "/tests/scripts/level1_win.script";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path cwd = dir_ / "cwd";
    fs::remove_all(dir_ / "cwd");
    fs::remove_all(dir_ / "xdg");
    fs::remove_all(dir_ / "home");
    fs::create_directories(cwd);
    const SimRun r = runCommand("cd " + cwd.string() + " && env -i " + c.env + " " +
                                    SKYSHOT_SIM_PATH + " --seed 7 --script " + script,
                                dir_, "/dev/null");
    if (c.folder.empty()) {
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.err.find("no save folder"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("--save-dir"), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(slurp(c.folder + "/scores.ini").find("lvl2_lock=1"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_empty(cwd)) << "something was written where the sim was started";
  }
  // --save-dir needs no rule.
  const SimRun given = runCommand("cd " + d + " && env -i " + SKYSHOT_SIM_PATH +
                                      " --seed 7 --save-dir " + d + "/given --script " + script,
                                  dir_, "/dev/null");
  EXPECT_EQ(given.status, 0) << given.err;
  EXPECT_TRUE(fs::exists(dir_ / "given" / "scores.ini"));
}

}  // namespace

namespace {

// Input that never ends or never breaks its line, and output nobody reads:
// the sim ends with its one line on stderr and status 2 either way.
TEST_F(SimCli, EndsOnAnyInputAndOnAClosedOutput) {
  const std::string sim = std::string(SKYSHOT_SIM_PATH) + " --save-dir " + (dir_ / "save").string();
  // Endless input without a line break (`timeout` only guards against a hang).
  SimRun zero = runCommand("timeout 60 " + sim + " --script /dev/zero", dir_);
  EXPECT_EQ(zero.status, 2);
  EXPECT_NE(zero.err.find("line 1: cannot read script '/dev/zero' (line longer than 65536 bytes)"),
            std::string::npos)
      << zero.err;

  // A long line is told once its limit is passed: what the sim leaves of its
  // standard input is read on by `cat` (the two share the file's offset).
  const fs::path big = dir_ / "big";
  constexpr long long kBig = 16 << 20;
  {
    std::ofstream out(big, std::ios::binary);
    out << "step 1\n" << std::string(kBig, 'x');
  }
  SimRun longLine = runCommand("( " + sim + " 2>" + (dir_ / "sim-err").string() + "; echo $? >" +
                                   (dir_ / "status").string() + "; cat ) < " + big.string() +
                                   " | wc -c",
                               dir_);
  EXPECT_EQ(slurp(dir_ / "status"), "2\n");
  EXPECT_NE(slurp(dir_ / "sim-err").find("line 2:"), std::string::npos) << slurp(dir_ / "sim-err");
  EXPECT_GT(std::stoll(longLine.out), kBig - (1 << 20)) << "the sim read on past the limit";

  // Output closed early: a failed write, not SIGPIPE (status 141).
  std::string states;
  for (int i = 0; i < 3000; ++i) states += "state\n";
  std::ofstream(dir_ / "states", std::ios::binary) << states;
  runCommand("( " + sim + " --room lvl1 < " + (dir_ / "states").string() + " 2>" +
                 (dir_ / "sim-err").string() + "; echo $? >" + (dir_ / "status").string() +
                 " ) | head -c 1",
             dir_);
  EXPECT_EQ(slurp(dir_ / "status"), "2\n");
  EXPECT_EQ(slurp(dir_ / "sim-err"), "skyshot-sim: cannot write standard output\n");
}

}  // namespace

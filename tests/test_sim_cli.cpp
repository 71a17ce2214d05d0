// skyshot-sim as a program: options, commands, the state line, strict errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct SimRun {
  int status = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SimCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skyshot-sim-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  SimRun sim(const std::string& args, const std::string& script) {
    std::ofstream(dir_ / "script") << script;
    const std::string cmd = std::string(SKYSHOT_SIM_PATH) + " --save-dir " + (dir_ / "save").string() +
                            " " + args + " < " + (dir_ / "script").string() + " > " +
                            (dir_ / "out").string() + " 2> " + (dir_ / "err").string();
    SimRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir_ / "out");
    r.err = slurp(dir_ / "err");
    return r;
  }

  fs::path dir_;
};

TEST_F(SimCli, StateLineDescribesTheGame) {
  SimRun r = sim("--room lvl1", "state\nstep 3\ncreate o_shooter 1 2\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, second, extra;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_FALSE(std::getline(lines, extra)) << "only state lines on stdout";
  EXPECT_EQ(first.rfind("{\"frame\": 0, \"room\": \"lvl1\", \"globals\": {\"BONUS\": 0, ", 0), 0u)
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

// SPDX-License-Identifier: MIT
// The web address settings are checked when the build is configured: a bad
// one stops CMake with a message naming the setting and what is wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace skyshot::test {
namespace {

// The status starts at -1 and becomes 0 only when the program itself exited with 0, so a run that
// never got going cannot pass for a success.
struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together, white space collapsed
};

/// Runs a program with these arguments (no shell), collecting what it prints.
Outcome run(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // Both streams share one pipe, so a message is found whichever stream the program writes it
    // to.
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    // The pointers refer to the strings in args, which stay alive until the exec replaces the
    // process; execvp needs the null entry at the end.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only if execvp fails. _exit skips the exit handlers and stdio flushing that the
    // child inherited from the test process, and 127 reaches the parent as a plain failure.
    _exit(127);
  }
  // The parent must give up its write end, or the read loop below would never see end of file.
  close(fds[1]);
  Outcome r;
  std::array<char, 4096> buf;
  // Reads to end of file before waiting: a child that filled the pipe would block, and waiting
  // first would then hang both.
  for (ssize_t n; (n = read(fds[0], buf.data(), buf.size())) > 0;)
    r.output.append(buf.data(), static_cast<size_t>(n));
  close(fds[0]);
  // CMake wraps its messages: one space for every run of white space.
  std::string flat;
  // White space at the start is dropped and a run at the end leaves one space, so "must start\n
  // with" becomes "must start with" and a wrapped phrase can be searched for whole.
  for (char c : r.output) {
    const bool space = c == ' ' || c == '\n' || c == '\t';
    if (!space)
      flat += c;
    else if (!flat.empty() && flat.back() != ' ')
      flat += ' ';
  }
  r.output = flat;
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by a signal has no exit code and reports -1.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

const std::string kSettings = std::string(SKYSHOT_SOURCE_DIR) + "/cmake/Settings.cmake";

/// Good values for every setting, with one replaced.
std::vector<std::string> settingsWith(const std::string& name, const std::string& value) {
  std::vector<std::pair<std::string, std::string>> all = {
      {"SKYSHOT_WEB_HOST", "https://www.example.com"},
      {"SKYSHOT_ADS_HOST", ""},
      {"SKYSHOT_FACEBOOK_URL", "https://facebook.example.com/skyshot"},
      {"SKYSHOT_TWITTER_URL", "https://twitter.example.com/skyshot"},
      {"SKYSHOT_STORE_HOST", "https://play.example.com"},
      {"SKYSHOT_STORE_PACKAGE", "com.example.skyshot"},
  };
  std::vector<std::string> out;
  for (auto& [n, v] : all) out.push_back("-D" + n + "=" + (n == name ? value : v));
  return out;
}

/// Runs the settings check the way the configure step includes it.
Outcome checkSettings(const std::string& name, const std::string& value) {
  // The definitions have to come before -P, since CMake runs the script with only the variables
  // defined ahead of it.
  std::vector<std::string> args = {"cmake"};
  for (std::string& d : settingsWith(name, value)) args.push_back(d);
  args.push_back("-P");
  args.push_back(kSettings);
  return run(args);
}

struct BadSetting {
  const char* name;
  std::string value;
  const char* says;  // part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadSetting; failures then show the setting and value instead of raw bytes.
void PrintTo(const BadSetting& c, std::ostream* os) {
  *os << c.name << "='" << c.value << "'";
}

class AddressSettings : public ::testing::TestWithParam<BadSetting> {};

TEST_P(AddressSettings, BadValueIsRefusedWithAClearMessage) {
  const BadSetting& c = GetParam();
  const Outcome r = checkSettings(c.name, c.value);
  EXPECT_NE(r.status, 0) << r.output;
  // Only the name and opening quote are matched, because collapsing white space would alter a
  // value that holds a tab or line break.
  EXPECT_NE(r.output.find(std::string(c.name) + " = '"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
}

// These phrases must match the wording of the CMake messages, with single spaces, as they are
// searched for in collapsed output.
const char* const kScheme = "must start with http:// or https:// followed by a host";
const char* const kCharacters = "must not contain spaces";
const char* const kHostOnly = "host name only";

// Each case spoils one setting and leaves the rest good, so the refusal can be traced to that
// value.
INSTANTIATE_TEST_SUITE_P(
    Refused, AddressSettings,
    ::testing::Values(BadSetting{"SKYSHOT_WEB_HOST", "", kScheme},
                      BadSetting{"SKYSHOT_WEB_HOST", "ftp://www.example.com", kScheme},
                      BadSetting{"SKYSHOT_WEB_HOST", "www.example.com", kScheme},
                      BadSetting{"SKYSHOT_WEB_HOST", "http://", kScheme},
                      BadSetting{"SKYSHOT_WEB_HOST", "https:///android", kScheme},
                      BadSetting{"SKYSHOT_WEB_HOST", "javascript:alert(1)", kScheme},
                      BadSetting{"SKYSHOT_WEB_HOST", "HTTP://www.example.com", kScheme},
                      BadSetting{"SKYSHOT_WEB_HOST", "http://www.exa mple.com", kCharacters},
                      BadSetting{"SKYSHOT_WEB_HOST", "http://www.exa\tmple.com", kCharacters},
                      BadSetting{"SKYSHOT_WEB_HOST", "http://www.example.com/x", kHostOnly},
                      BadSetting{"SKYSHOT_WEB_HOST", "http://www.example.com?x=1", kHostOnly},
                      BadSetting{"SKYSHOT_ADS_HOST", "ftp://ads.example.com", kScheme},
                      BadSetting{"SKYSHOT_ADS_HOST", "http://ads.example.com/\x01", kCharacters},
                      BadSetting{"SKYSHOT_STORE_HOST", "gopher://play.example.com", kScheme},
                      BadSetting{"SKYSHOT_STORE_HOST", "https://play.example.com/store", kHostOnly},
                      BadSetting{"SKYSHOT_FACEBOOK_URL", "", kScheme},
                      BadSetting{"SKYSHOT_FACEBOOK_URL", "file:///etc/passwd", kScheme},
                      BadSetting{"SKYSHOT_FACEBOOK_URL", "https://f.example.com/a b", kCharacters},
                      BadSetting{"SKYSHOT_TWITTER_URL", "https://t.example.com/\"x", kCharacters},
                      BadSetting{"SKYSHOT_TWITTER_URL", "https://t.example.com/\nx", kCharacters},
                      BadSetting{"SKYSHOT_STORE_PACKAGE", "skyshot", "dotted package identifier"},
                      BadSetting{"SKYSHOT_STORE_PACKAGE", "com.example.sky shot",
                                 "dotted package identifier"}));

TEST(AddressSettingsAccepted, GoodValuesPass) {
  // These mark the near side of the refused cases: a host may end in a bare slash or carry a port,
  // and a full page address may have a path and query, which a host may not.
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"SKYSHOT_WEB_HOST", "http://www.example.com"},
           {"SKYSHOT_WEB_HOST", "https://www.example.com/"},
           {"SKYSHOT_WEB_HOST", "http://localhost:8080"},
           {"SKYSHOT_ADS_HOST", "http://ads.example.com"},
           {"SKYSHOT_FACEBOOK_URL", "https://facebook.example.com/pages/skyshot?ref=menu"}}) {
    const Outcome r = checkSettings(name, value);
    EXPECT_EQ(r.status, 0) << name << "=" << value << "\n" << r.output;
  }
}

TEST(AddressSettingsAccepted, ConfiguringTheProjectRunsTheCheck) {
  // The real configure step, in a scratch build directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skyshot-settings-" + std::to_string(getpid()));
  // Here the check runs as part of the project's own configure, which shows it is really included
  // there; the other web settings keep the project's defaults.
  const Outcome r = run({"cmake", "-S", SKYSHOT_SOURCE_DIR, "-B", dir.string(),
                         "-DSKYSHOT_DESKTOP=OFF", "-DSKYSHOT_WEB_HOST=ftp://www.example.com"});
  // Cleaned up before the expectations, so the scratch directory goes whatever they find.
  std::filesystem::remove_all(dir);
  EXPECT_NE(r.status, 0) << r.output;
  // This value has no white space, so name, value and reason can be matched as one string.
  EXPECT_NE(r.output.find("SKYSHOT_WEB_HOST = 'ftp://www.example.com': must start with http://"),
            std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace skyshot::test

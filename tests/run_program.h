// SPDX-License-Identifier: MIT
// For tests that run a built program or look at files on disk: a fresh folder
// per test, a file's whole contents, and a program's exit status with what it
// printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace skyshot::test {

/// How a program ended (its exit status, -1 when a signal ended it) and what it printed.
struct ProgramRun {
  int status = -1;
  std::string out, err;
};

/// The whole contents of a file, "" when there is none.
inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Runs a shell command line, its stdout and stderr caught in the files "out"
/// and "err" of DIR; stdout goes to OUT_PATH instead when one is given, and is
/// then not read back.
inline ProgramRun runCommand(const std::string& command, const std::filesystem::path& dir,
                             const std::string& outPath = std::string()) {
  const std::string cmd = command + " > " + (outPath.empty() ? (dir / "out").string() : outPath) +
                          " 2> " + (dir / "err").string();
  ProgramRun r;
  const int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = outPath.empty() ? slurp(dir / "out") : std::string();
  r.err = slurp(dir / "err");
  return r;
}

/// A test with a fresh folder of its own, dir_, named after the test and
/// removed when it ends.
class ScratchDirTest : public ::testing::Test {
 protected:
  /// PREFIX starts the folder's name, which goes on with the process and the test.
  explicit ScratchDirTest(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (prefix_ + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;

 private:
  std::string prefix_;
};

}  // namespace skyshot::test

// The remembered settings: what is written reads back, what is missing or
// unusable reads as its default, and on disk the settings file is a file of its
// own: a settings write never touches the progress file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/file/file_ini_store.h"
#include "backends/memory_ini_store.h"
#include "frontend/settings.h"
#include "run_program.h"

namespace skyshot::test {
namespace {

namespace fs = std::filesystem;

// As the desktop game keeps its settings: the newer write of a key wins.
const FileIniStore::Options kSettingsStore{.subject = "settings",
                                           .merge = FileIniStore::MergeRule::kNewerWins};

TEST(Settings, WhatIsWrittenReadsBack) {
  MemoryIniStore store;
  const Settings cases[] = {
      {},
      {.muted = true},
      {.fullscreen = true},
      {.muted = true, .fullscreen = true, .window = WindowPlace{-40, 30, 1280, 720}},
  };
  for (const Settings& s : cases) {
    writeSettings(store, "/save/settings.ini", s);
    EXPECT_EQ(readSettings(store, "/save/settings.ini"), s);
  }
}

TEST(Settings, MissingOrUnusableValuesReadAsTheirDefaults) {
  struct Case {
    const char* text;
    Settings expected;
  };
  const WindowPlace place{10, 20, 800, 450};
  const Case cases[] = {
      {"", {}},
      {"garbage\n\x01\x02\xff[[[\n", {}},
      {"[Settings]\nmuted=1\nfullscreen=1\n", {.muted = true, .fullscreen = true}},
      {"[Settings]\nmuted=yes\nfullscreen=2\n", {}},
      {"[Settings]\nmuted=-1\nfullscreen=1.0\n", {}},
      {"[Other]\nmuted=1\n", {}},
      {"[Settings]\nwindow_x=10\nwindow_y=20\nwindow_width=800\nwindow_height=450\n",
       {.window = place}},
      // A window place with one value missing or out of range is no place.
      {"[Settings]\nwindow_x=10\nwindow_y=20\nwindow_width=800\n", {}},
      {"[Settings]\nwindow_x=10\nwindow_y=20\nwindow_width=5\nwindow_height=450\n", {}},
      {"[Settings]\nwindow_x=10\nwindow_y=99999999\nwindow_width=800\nwindow_height=450\n", {}},
      {"[Settings]\nmuted=1\nwindow_x=10\nwindow_y=20\nwindow_width=800\nwindow_height=x\n",
       {.muted = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MemoryIniStore store;
    store.load("/save/settings.ini", c.text);
    EXPECT_EQ(readSettings(store, "/save/settings.ini"), c.expected);
  }
}

class SettingsFileTest : public ScratchDirTest {
 protected:
  SettingsFileTest() : ScratchDirTest("skyshot-settings-") {}
};

TEST_F(SettingsFileTest, ASettingsWriteLeavesTheProgressFileAlone) {
  const fs::path scores = dir_ / "scores.ini";
  const std::string progress = "[Scores]\nlvl2_lock=1\nstar1=1\nlvl1_score=300\n";
  std::ofstream(scores, std::ios::binary) << progress;
  struct stat before {};
  ASSERT_EQ(::stat(scores.c_str(), &before), 0);

  const std::string path = settingsPath(dir_.string());
  EXPECT_EQ(fs::path(path), dir_ / "settings.ini");
  {
    FileIniStore store(kSettingsStore);
    writeSettings(store, path, {.muted = true, .fullscreen = true,
                                .window = WindowPlace{5, 6, 1000, 600}});
  }
  FileIniStore fresh(kSettingsStore);  // as the next start reads it
  EXPECT_EQ(readSettings(fresh, path),
            (Settings{.muted = true, .fullscreen = true, .window = WindowPlace{5, 6, 1000, 600}}));

  struct stat after {};
  ASSERT_EQ(::stat(scores.c_str(), &after), 0);
  EXPECT_EQ(slurp(scores), progress);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the progress file was replaced";
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(slurp(path).find("lvl2_lock"), std::string::npos) << "no progress in the settings";
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "scores.ini" || name == "settings.ini") << "left over: " << name;
  }
}

TEST_F(SettingsFileTest, AGarbledOrUnreadableFileGivesTheDefaults) {
  const std::string path = settingsPath(dir_.string());
  std::ofstream(path, std::ios::binary) << std::string("\0\0\xfe\xff muted=1", 11) << "\n[Settings\n";
  FileIniStore store(kSettingsStore);
  EXPECT_EQ(readSettings(store, path), Settings{});

  fs::remove(path);
  fs::create_directory(path);  // a folder where the file should be
  FileIniStore other(kSettingsStore);
  EXPECT_EQ(readSettings(other, path), Settings{});
}

}  // namespace
}  // namespace skyshot::test

// SPDX-License-Identifier: MIT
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
#include "frontend/texts.h"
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

namespace skyshot::test {
namespace {

// A settings file that cannot be saved (read-only, a dangling link, a folder,
// over 1 MiB) is told in the player's words, which say the settings are kept
// until the game quits; the next change tries again and, once the file is
// mended, saves and the notice goes.
TEST_F(SettingsFileTest, AFailedSaveIsToldInTrueWordsAndTriedAgain) {
  struct Case {
    const char* name;
    std::string why;
    void (*spoil)(const fs::path& path);
    void (*mend)(const fs::path& path);
  };
  const auto removeIt = [](const fs::path& p) { fs::remove_all(p); };
  const Case cases[] = {
      {"read-only", "settings.ini is read-only",
       [](const fs::path& p) {
         std::ofstream(p) << "[Settings]\nmuted=0\n";
         fs::permissions(p, fs::perms::owner_read);
       },
       [](const fs::path& p) { fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write); }},
      {"dangling link", "settings.ini is a broken link",
       [](const fs::path& p) { fs::create_symlink("gone/settings.ini", p); }, removeIt},
      {"folder", "settings.ini is not a regular file",
       [](const fs::path& p) { fs::create_directories(p / "x"); }, removeIt},
      {"over 1 MiB", "settings.ini is too large to read whole",
       [](const fs::path& p) { std::ofstream(p) << std::string(1 << 20, ';') << "\nmuted=0\n"; },
       removeIt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = settingsPath(dir_.string());
    fs::remove_all(path);
    c.spoil(path);
    std::vector<std::string> warnings;
    FileIniStore store(posixFileOps(), [&](std::string_view m) { warnings.emplace_back(m); },
                       {.subject = "settings",
                        .merge = FileIniStore::MergeRule::kNewerWins,
                        .notice = texts::settingsNotSaved});
    Settings before = readSettings(store, path);
    Settings muted = before;
    muted.muted = true;
    writeSettings(store, path, muted, &before);
    EXPECT_EQ(store.problem(),
              "Settings cannot be saved (" + c.why + "); they are kept until you quit.");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("kept in memory until you quit"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find("Nothing is lost"), std::string::npos) << "untrue for settings";

    c.mend(path);
    store.refresh();
    Settings full = muted;
    full.fullscreen = true;
    writeSettings(store, path, full, &muted);  // the next change
    EXPECT_EQ(store.problem(), "");
    FileIniStore fresh(kSettingsStore);
    EXPECT_EQ(readSettings(fresh, path), full) << "the earlier change was saved with it";
  }
}

}  // namespace
}  // namespace skyshot::test

// SPDX-License-Identifier: MIT
// The progress store's access discipline, its keys, and the in-memory store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "backends/file/file_ini_store.h"
#include "backends/ini_codec.h"
#include "game/progress/keys.h"
#include "backends/memory_ini_store.h"
#include "game/progress/progress_store.h"

namespace skyshot {
namespace {

namespace fs = std::filesystem;

/// An IniStore over a MemoryIniStore that logs every call it gets.
class LoggingStore final : public IniStore {
 public:
  // One list for all calls, so the order between different methods can be checked too.
  std::vector<std::string> log;
  // Holds the actual values and keeps its own count of saves and misuses, which the test reads at
  // the end.
  MemoryIniStore inner;

  void open(const std::string& path) override {
    log.push_back("open " + path);
    inner.open(path);
  }
  // Logs the fallback, not the result: the line "read Scores lvl3_score 0" is the same before and
  // after 420 is stored. LoggingTrace carries the value.
  long long read(std::string_view section, std::string_view key, long long fallback) override {
    log.push_back("read " + std::string(section) + " " + std::string(key) + " " +
                  std::to_string(fallback));
    return inner.read(section, key, fallback);
  }
  void write(std::string_view section, std::string_view key, long long value) override {
    log.push_back("write " + std::string(section) + " " + std::string(key) + " " +
                  std::to_string(value));
    inner.write(section, key, value);
  }
  void close() override {
    log.push_back("close");
    inner.close();
  }
  // Logged only; inner is not told.
  void refresh() override { log.push_back("refresh"); }
};

class LoggingTrace final : public Trace {
 public:
  std::vector<std::string> log;
  void storeRead(std::string_view key, long long value) override {
    log.push_back("read " + std::string(key) + "=" + std::to_string(value));
  }
  void storeWrite(std::string_view key, long long value) override {
    log.push_back("write " + std::string(key) + "=" + std::to_string(value));
  }
};

// 48 stars, 15 locks and 16 best scores make 79; level 1 has no lock. The set drops repeats, so
// two equal keys would lower the size.
TEST(ProgressKeys, SeventyNineDistinctKeysTheFileCanHold) {
  std::set<std::string> keys;
  for (int n = 1; n <= 48; ++n) keys.insert(starKey(n));
  for (int level = 2; level <= 16; ++level) keys.insert(lockKey(level));
  for (int level = 1; level <= 16; ++level) keys.insert(bestScoreKey(level));
  EXPECT_EQ(keys.size(), 79u);
  for (const std::string& key : keys) EXPECT_TRUE(ini::isValidKey(key)) << key;
  // The spelling matters beyond this run: values saved under an old key are not found under a
  // changed one.
  EXPECT_EQ(starKey(1), "star1");
  EXPECT_EQ(starKey(48), "star48");
  EXPECT_EQ(lockKey(2), "lvl2_lock");
  EXPECT_EQ(lockKey(16), "lvl16_lock");
  EXPECT_EQ(bestScoreKey(1), "lvl1_score");
  EXPECT_EQ(bestScoreKey(16), "lvl16_score");
}

// Each access opens the file, does its one read or its writes in order, and
// closes it; the trace sees what was read and written, in order.
TEST(ProgressStore, AccessesOpenDoTheirPartAndClose) {
  LoggingStore store;
  LoggingTrace trace;
  ProgressStore progress(store, trace, "/saves");
  EXPECT_EQ(progress.path(), "/saves/scores.ini");

  EXPECT_EQ(progress.read("lvl3_score"), 0);
  // Two pairs in one call share a single open and close; the call below gets its own.
  progress.write("star7", 1, "lvl4_lock", 1);
  progress.write("lvl3_score", 420);
  EXPECT_EQ(progress.read("lvl3_score"), 420);
  progress.refresh();

  const std::vector<std::string> calls = {"open /saves/scores.ini",
                                          "read Scores lvl3_score 0",
                                          "close",
                                          "open /saves/scores.ini",
                                          "write Scores star7 1",
                                          "write Scores lvl4_lock 1",
                                          "close",
                                          "open /saves/scores.ini",
                                          "write Scores lvl3_score 420",
                                          "close",
                                          "open /saves/scores.ini",
                                          "read Scores lvl3_score 0",
                                          "close",
                                          "refresh"};
  EXPECT_EQ(store.log, calls);
  const std::vector<std::string> traced = {"read lvl3_score=0", "write star7=1",
                                           "write lvl4_lock=1", "write lvl3_score=420",
                                           "read lvl3_score=420"};
  EXPECT_EQ(trace.log, traced);
  // Three writes but two write accesses; the reads add no save.
  EXPECT_EQ(store.inner.saves(), 2);
  EXPECT_EQ(store.inner.misuses(), 0);
  EXPECT_FALSE(store.inner.isOpen());
}

// A read sees every write made before it, in this run or an earlier one: a
// second store over the same directory reads what the first wrote.
TEST(ProgressStore, FileWritesReachTheNextRun) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path dir =
      fs::temp_directory_path() / ("skyshot-progress-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, so the first read finds no
  // file. A missing directory is no error here.
  fs::remove_all(dir);
  NullServices trace;
  {
    // The inner scope destroys this store before the second is made, so what is read later can
    // only come from the file.
    FileIniStore file;
    ProgressStore progress(file, trace, dir.string());
    EXPECT_EQ(progress.read(lockKey(2)), 0);
    EXPECT_FALSE(fs::exists(progress.path())) << "the first write access creates the file";
    progress.write(starKey(1), 1, lockKey(2), 1);
    EXPECT_TRUE(fs::exists(progress.path()));
    progress.write(bestScoreKey(1), 1500);
    EXPECT_EQ(progress.read(bestScoreKey(1)), 1500);
  }
  FileIniStore file;
  ProgressStore progress(file, trace, dir.string());
  EXPECT_EQ(progress.read(starKey(1)), 1);
  EXPECT_EQ(progress.read(lockKey(2)), 1);
  EXPECT_EQ(progress.read(bestScoreKey(1)), 1500);
  // A key that was never written still gives 0 though the file now exists.
  EXPECT_EQ(progress.read(starKey(2)), 0);
  fs::remove_all(dir);
}

TEST(MemoryIniStore, CountsSavesAndMisuses) {
  MemoryIniStore store;
  store.open("a.ini");
  // 7 differs from the usual 0, so the answer must be the fallback passed in.
  EXPECT_EQ(store.read("Scores", "star1", 7), 7);
  store.close();
  EXPECT_EQ(store.saves(), 0) << "a read access saves nothing";

  store.open("a.ini");
  store.write("Scores", "star1", 1);
  store.close();
  EXPECT_EQ(store.saves(), 1);
  EXPECT_EQ(store.misuses(), 0);

  // star1 holds 1 in a.ini, yet with no access open the read returns the fallback.
  EXPECT_EQ(store.read("Scores", "star1", 0), 0) << "a read outside an access";
  store.write("Scores", "star2", 1);
  store.close();
  store.open("a.ini");
  store.open("a.ini");
  store.close();
  // The four are the read, the write and the close with nothing open, and the second open in a
  // row.
  EXPECT_EQ(store.misuses(), 4);

  store.open("b.ini");
  EXPECT_EQ(store.read("Scores", "star1", 0), 0) << "paths are separate files";
  store.close();
}

// The input has a byte order mark, CRLF line ends, a line without a key and a value that is no
// number. Writing drops the first three and sorts the keys; lvl2_lock=x reads as the fallback 0
// but its text is kept.
TEST(MemoryIniStore, TextIsTheFileAFileStoreWouldWrite) {
  MemoryIniStore store;
  store.load("p", "\xEF\xBB\xBF[Scores]\r\nstar1=1\r\ngarbage\r\nlvl2_lock=x\r\n");
  store.open("p");
  EXPECT_EQ(store.read("Scores", "star1", 0), 1);
  EXPECT_EQ(store.read("Scores", "lvl2_lock", 0), 0);
  store.write("Scores", "lvl1_score", 90);
  store.close();
  EXPECT_EQ(store.text("p"), "[Scores]\nlvl1_score=90\nlvl2_lock=x\nstar1=1\n");
  EXPECT_EQ(store.text("never"), "");
}

}  // namespace
}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The progress file on disk: the INI codec, the cached, durable file store, its
// behaviour on damaged files and failing file calls, and a kill loop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "backends/file/file_ini_store.h"
#include "backends/file/file_ops.h"
#include "backends/file/replace_file.h"
#include "backends/ini_codec.h"

namespace skyshot {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr std::string_view kScores = "Scores";
constexpr long long kMissing = -1;  // a fallback that no test file holds

/// A fresh directory, removed with everything in it at the end.
class TempDir {
 public:
  explicit TempDir(const fs::path& base = fs::temp_directory_path()) {
    std::string name = (base / "skyshot-store-XXXXXX").string();
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~TempDir() {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ec)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void spill(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> tempFiles(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") names.push_back(name);
  }
  return names;
}

/// The real file calls, recording their names, failing the one at a chosen
/// index (or every call of a chosen name) with a chosen errno, and optionally
/// writing in small pieces.
class FaultyOps final : public FileOps {
 public:
  std::vector<std::string> calls;  ///< names of the calls since arm()
  std::string failEvery;           ///< fail every call of this name
  int failErrno = EIO;
  std::size_t maxWrite = SIZE_MAX;  ///< the most bytes one write() takes
  int interruptedWrites = 0;        ///< this many writes first fail with EINTR

  /// Starts recording; call number `index` (0 first) fails with err.
  void arm(int index = -1, int err = EIO) {
    calls.clear();
    failAt_ = index;
    failErrno = err;
  }
  void disarm() {
    failAt_ = -1;
    failEvery.clear();
  }

  int open(const char* p, int flags, mode_t mode) override {
    return fails("open") ? -1 : real_.open(p, flags, mode);
  }
  int close(int fd) override {
    if (fails("close")) {
      real_.close(fd);  // the descriptor is gone either way, as on Linux
      return -1;
    }
    return real_.close(fd);
  }
  ssize_t read(int fd, void* buf, std::size_t n) override {
    return fails("read") ? -1 : real_.read(fd, buf, n);
  }
  ssize_t write(int fd, const void* buf, std::size_t n) override {
    if (fails("write")) return -1;
    if (interruptedWrites > 0) {
      --interruptedWrites;
      errno = EINTR;
      return -1;
    }
    return real_.write(fd, buf, std::min(n, maxWrite));
  }
  int fsync(int fd) override { return fails("fsync") ? -1 : real_.fsync(fd); }
  int fstat(int fd, struct stat* st) override { return fails("fstat") ? -1 : real_.fstat(fd, st); }
  int stat(const char* p, struct stat* st) override {
    return fails("stat") ? -1 : real_.stat(p, st);
  }
  int lstat(const char* p, struct stat* st) override {
    return fails("lstat") ? -1 : real_.lstat(p, st);
  }
  int realPath(const char* p, std::string& resolved) override {
    return fails("realPath") ? -1 : real_.realPath(p, resolved);
  }
  int fchmod(int fd, mode_t mode) override { return fails("fchmod") ? -1 : real_.fchmod(fd, mode); }
  int rename(const char* a, const char* b) override {
    return fails("rename") ? -1 : real_.rename(a, b);
  }
  int unlink(const char* p) override { return fails("unlink") ? -1 : real_.unlink(p); }
  int mkdir(const char* p, mode_t mode) override {
    return fails("mkdir") ? -1 : real_.mkdir(p, mode);
  }
  int flock(int fd, int operation) override {
    return fails("flock") ? -1 : real_.flock(fd, operation);
  }
  int listDir(const char* p, std::vector<std::string>& names) override {
    return fails("listDir") ? -1 : real_.listDir(p, names);
  }

 private:
  bool fails(const char* name) {
    const int index = static_cast<int>(calls.size());
    calls.emplace_back(name);
    if (index == failAt_ || failEvery == name) {
      errno = failErrno;
      return true;
    }
    return false;
  }
  FileOps& real_ = posixFileOps();
  int failAt_ = -1;
};

/// A directory with a progress file path in it, and stores that record warnings.
class FileStoreTest : public ::testing::Test {
 protected:
  std::string file() const { return dir_.path() + "/scores.ini"; }
  FileIniStore::Warn sink() {
    return [this](std::string_view m) { warnings_.emplace_back(m); };
  }
  /// One read access through a store that has never seen the file.
  long long readFresh(std::string_view key, const std::string& path) {
    FileIniStore store(posixFileOps(), sink());
    store.open(path);
    const long long v = store.read(kScores, key, kMissing);
    store.close();
    return v;
  }
  long long readFresh(std::string_view key) { return readFresh(key, file()); }
  static void writeAccess(FileIniStore& store, const std::string& path, std::string_view key,
                          long long value) {
    store.open(path);
    store.write(kScores, key, value);
    store.close();
  }
  static long long readAccess(FileIniStore& store, const std::string& path, std::string_view key) {
    store.open(path);
    const long long v = store.read(kScores, key, kMissing);
    store.close();
    return v;
  }

  TempDir dir_;
  std::vector<std::string> warnings_;
};

// ---------------------------------------------------------------------------
// The codec

TEST(IniCodec, WholeNumbers) {
  struct Case {
    std::string_view text;
    std::optional<long long> number;
  };
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"+8", 8},
      {"-0", 0},
      {"9223372036854775807", LLONG_MAX},
      {"-9223372036854775808", LLONG_MIN},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"+-5", std::nullopt},
      {"--1", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
      {" 7", std::nullopt},
      {"7 ", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini::toNumber(c.text), c.number) << "'" << c.text << "'";
  }
}

TEST(IniCodec, FormatLaysOutSectionsAndParsesBack) {
  ini::Document doc;
  ASSERT_TRUE(ini::set(doc, "Scores", "star1", "1"));
  ASSERT_TRUE(ini::set(doc, "Scores", "lvl2_lock", "1"));
  ASSERT_TRUE(ini::set(doc, "Other", "name", "hello world"));
  ASSERT_TRUE(ini::set(doc, "", "loose", "x"));
  const std::string text = ini::format(doc);
  EXPECT_EQ(text, "loose=x\n\n[Other]\nname=hello world\n\n[Scores]\nlvl2_lock=1\nstar1=1\n");
  EXPECT_EQ(ini::parse(text), doc);
}

TEST(IniCodec, SetRefusesNamesAndValuesThatWouldNotReadBack) {
  const std::string badKeys[] = {"",
                                 "a=b",
                                 "[x",
                                 ";x",
                                 "#x",
                                 " x",
                                 "x ",
                                 "a\nb",
                                 "a\rb",
                                 "a\0b"s,
                                 "\x7f",
                                 "\xEF\xBB\xBFx",
                                 std::string(ini::kMaxNameBytes + 1, 'k')};
  const std::string badSections[] = {"a]b", " x", "x\t", "a\nb"};
  const std::string badValues[] = {" 1", "1 ", "1\n2", std::string(ini::kMaxLineBytes, '9')};
  ini::Document doc;
  for (const std::string& key : badKeys) EXPECT_FALSE(ini::set(doc, "Scores", key, "1")) << key;
  for (const std::string& sec : badSections) EXPECT_FALSE(ini::set(doc, sec, "k", "1")) << sec;
  for (const std::string& value : badValues) EXPECT_FALSE(ini::set(doc, "Scores", "k", value));
  EXPECT_TRUE(doc.sections.empty());
  EXPECT_TRUE(ini::set(doc, "Scores", "lvl16_score", "123"));
  EXPECT_TRUE(ini::set(doc, "Sc[ores", "a b", "x = y"));
  EXPECT_EQ(ini::parse(ini::format(doc)), doc);
}

TEST(IniCodec, KeepsAtMostMaxEntriesKeys) {
  std::string text = "[Scores]\n";
  for (std::size_t i = 0; i < ini::kMaxEntries + 100; ++i) text += "k" + std::to_string(i) + "=1\n";
  text += "k0=2\n";  // a key already kept still takes a later value
  const ini::Document doc = ini::parse(text);
  EXPECT_EQ(ini::entryCount(doc), ini::kMaxEntries);
  EXPECT_EQ(*ini::find(doc, "Scores", "k0"), "2");
  EXPECT_EQ(ini::find(doc, "Scores", "k" + std::to_string(ini::kMaxEntries)), nullptr);
}

// The fuzzer's seed inputs, run as a plain test: every one parses, and what is
// parsed formats to text that parses back to the same thing.
TEST(IniCodec, FuzzCorpusRoundTrips) {
  const fs::path corpus = fs::path(SKYSHOT_SOURCE_DIR) / "fuzz" / "corpus" / "ini";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
    ++files;
    const ini::Document doc = ini::parse(slurp(entry.path().string()));
    const std::string text = ini::format(doc);
    EXPECT_EQ(ini::parse(text), doc) << entry.path();
    EXPECT_LE(ini::entryCount(doc), ini::kMaxEntries);
    for (const auto& [section, keys] : doc.sections) {
      EXPECT_TRUE(ini::isValidSection(section)) << entry.path();
      for (const auto& [key, value] : keys) {
        EXPECT_TRUE(ini::isValidKey(key) && ini::isValidValue(value)) << entry.path();
      }
    }
  }
  EXPECT_GE(files, 8) << "seed corpus missing from " << corpus;
}

// ---------------------------------------------------------------------------
// The file store

TEST_F(FileStoreTest, WritesReadBackThroughAFreshStore) {
  const std::pair<const char*, long long> values[] = {{"star1", 1},
                                                      {"lvl2_lock", 1},
                                                      {"lvl1_score", 0},
                                                      {"lvl3_score", LLONG_MAX},
                                                      {"odd", LLONG_MIN}};
  {
    FileIniStore store(posixFileOps(), sink());
    EXPECT_EQ(readAccess(store, file(), "star1"), kMissing);
    EXPECT_FALSE(fs::exists(file())) << "a read must not create the file";
    for (const auto& [key, value] : values) writeAccess(store, file(), key, value);
    EXPECT_EQ(readAccess(store, file(), "star1"), 1);
  }
  for (const auto& [key, value] : values) EXPECT_EQ(readFresh(key), value) << key;
  EXPECT_EQ(readFresh("star2"), kMissing);
  // A new file holds its keys in the order they were first written.
  EXPECT_EQ(slurp(file()),
            "[Scores]\nstar1=1\nlvl2_lock=1\nlvl1_score=0\nlvl3_score=9223372036854775807\n"
            "odd=-9223372036854775808\n");
  EXPECT_TRUE(warnings_.empty());
  EXPECT_TRUE(tempFiles(dir_.path()).empty());
}

TEST_F(FileStoreTest, SaveKeepsKeysOfOtherSections) {
  spill(file(), "[Menu]\nvolume=7\nname=a b\n[Scores]\nstar1=1\n");
  FileIniStore store(posixFileOps(), sink());
  writeAccess(store, file(), "star2", 1);
  EXPECT_EQ(slurp(file()), "[Menu]\nvolume=7\nname=a b\n[Scores]\nstar1=1\nstar2=1\n");
}

TEST_F(FileStoreTest, CachedAccessesMakeNoFileCalls) {
  spill(file(), "[Scores]\nstar1=1\n");
  FaultyOps ops;
  FileIniStore store(ops, sink());
  EXPECT_EQ(readAccess(store, file(), "star1"), 1);
  ops.arm();
  for (int i = 0; i < 12; ++i) readAccess(store, file(), "star" + std::to_string(i + 1));
  EXPECT_TRUE(ops.calls.empty());
  store.refresh();  // an unchanged file: one look at it, no reading
  EXPECT_EQ(ops.calls, std::vector<std::string>{"stat"});
}

struct DamagedFile {
  const char* name;
  std::string bytes;
  std::vector<std::pair<const char*, long long>> kept;
  std::vector<const char*> lost;
};

void PrintTo(const DamagedFile& f, std::ostream* os) { *os << f.name; }

class DamagedFileTest : public FileStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

// Every valid key of a damaged file reads, the rest reads as missing, and the
// next save keeps every valid key.
TEST_P(DamagedFileTest, KeepsEveryValidKey) {
  const DamagedFile& c = GetParam();
  spill(file(), c.bytes);
  FileIniStore store(posixFileOps(), sink());
  for (const auto& [key, value] : c.kept) EXPECT_EQ(readAccess(store, file(), key), value) << key;
  for (const char* key : c.lost) EXPECT_EQ(readAccess(store, file(), key), kMissing) << key;
  writeAccess(store, file(), "lvl16_score", 5);
  EXPECT_EQ(readFresh("lvl16_score"), 5);
  for (const auto& [key, value] : c.kept) EXPECT_EQ(readFresh(key), value) << key;
  EXPECT_TRUE(warnings_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedFile{"Empty", "", {}, {"star1"}},
        DamagedFile{
            "Crlf", "[Scores]\r\nstar1=1\r\nlvl2_lock=1\r\n", {{"star1", 1}, {"lvl2_lock", 1}}, {}},
        DamagedFile{
            "CrOnly", "[Scores]\rstar1=1\rlvl2_lock=1", {{"star1", 1}, {"lvl2_lock", 1}}, {}},
        DamagedFile{"MixedEndings",
                    "[Scores]\r\nstar1=1\rstar2=2\nstar3=3\r\n\r\n\n",
                    {{"star1", 1}, {"star2", 2}, {"star3", 3}},
                    {}},
        DamagedFile{"ByteOrderMark", "\xEF\xBB\xBF[Scores]\nstar1=1\n", {{"star1", 1}}, {}},
        DamagedFile{"GarbageLines",
                    "[Scores]\nstar1=1\n\x01\x02\xff junk\nno pair here\n=5\n[unclosed\nstar2=2\n"
                    "\0\0star4=4\nstar3=3\n[]\nstar5=5\nstar6=6\x7f\n"s,
                    {{"star1", 1}, {"star2", 2}, {"star3", 3}, {"star5", 5}},
                    {"star4", "star6"}},
        DamagedFile{"CommentsAndSpacing",
                    "; saved by hand\n  [ Scores ]  # note\n\t star1 = 1 \n;star2=1\n#star3=1\n"
                    "star4 =\t4\n",
                    {{"star1", 1}, {"star4", 4}},
                    {"star2", "star3"}},
        DamagedFile{"NotNumbers",
                    "[Scores]\na=abc\nb=12abc\nc=1.5\nd=99999999999999999999\ne=-3\nf=\ng=0x10\n"
                    "h=+8\ni=1 2\n",
                    {{"e", -3}, {"h", 8}},
                    {"a", "b", "c", "d", "f", "g", "i"}},
        DamagedFile{"OverlongLine",
                    "[Scores]\nstar1=1\nstar2=" + std::string(5000, '7') + "\nstar3=3\n",
                    {{"star1", 1}, {"star3", 3}},
                    {"star2"}},
        DamagedFile{"KeysOutsideScores",
                    "star1=1\n[Menu]\nstar2=2\n[Scores]\nstar3=3\n",
                    {{"star3", 3}},
                    {"star1", "star2"}},
        DamagedFile{"RepeatedKeyTakesTheLastValue",
                    "[Scores]\nlvl1_score=90\nlvl1_score=120\n",
                    {{"lvl1_score", 120}},
                    {}}),
    [](const ::testing::TestParamInfo<DamagedFile>& p) { return std::string(p.param.name); });

// A file larger than the store reads is read in part (whole lines of its first
// mebibyte) and never written: a save would lose what was not read. Values
// written stay in memory and the store says why.
TEST_F(FileStoreTest, PartlyReadFileIsLeftAsItIs) {
  const std::size_t cap = FileIniStore::kMaxFileBytes;
  std::string bytes = "[Scores]\nstar1=1\n";
  const std::string filler = "filler=" + std::string(100, 'x') + "\n";
  while (bytes.size() + filler.size() + 16 < cap) bytes += filler;
  // Pad so that the next line starts 13 bytes before the limit: "lvl1_score=12" fits,
  // "3456789" does not, and the cut line must not read as 12.
  bytes += ";" + std::string(cap - 13 - bytes.size() - 2, 'p') + "\n";
  ASSERT_EQ(bytes.size(), cap - 13);
  bytes += "lvl1_score=123456789\nstar2=1\n";
  while (bytes.size() < 3 * cap) bytes += filler;
  bytes += "lvl3_score=900\n";

  struct Case {
    const char* name;
    std::string text;
    long long star1;  // what the part that was read holds
  };
  const Case cases[] = {
      {"one mebibyte of lines first", bytes, 1},
      {"one overlong line", "[Scores]\nstar1=1" + std::string(3 * cap, '1'), kMissing},
      {"a huge line before the section",
       std::string(cap + 5, 'x') + "\n[Scores]\nstar1=1\n", kMissing},
  };
  for (const auto& [name, text, star1] : cases) {
    SCOPED_TRACE(name);
    warnings_.clear();
    spill(file(), text);
    FileIniStore store(posixFileOps(), sink());
    EXPECT_EQ(readAccess(store, file(), "star1"), star1);
    EXPECT_EQ(readAccess(store, file(), "lvl1_score"), kMissing);
    EXPECT_EQ(readAccess(store, file(), "star2"), kMissing);
    EXPECT_NE(store.problem().find("too large"), std::string::npos) << store.problem();
    writeAccess(store, file(), "star3", 1);
    EXPECT_EQ(readAccess(store, file(), "star3"), 1);
    EXPECT_TRUE(store.unsaved(file()));
    EXPECT_TRUE(slurp(file()) == text) << "the file was changed";
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(tempFiles(dir_.path()).empty());
  }
}

// Something that is not a regular file in place of the progress file reads as
// missing, and neither blocks nor streams forever.
TEST_F(FileStoreTest, NonRegularFileReadsAsMissing) {
  struct Case {
    const char* name;
    int (*make)(const char* path);
  };
  const Case cases[] = {
      {"directory", [](const char* p) { return ::mkdir(p, 0755); }},
      {"fifo", [](const char* p) { return ::mkfifo(p, 0644); }},
      {"device", [](const char* p) { return ::symlink("/dev/zero", p); }},
      {"dangling link", [](const char* p) { return ::symlink("/nonexistent/scores.ini", p); }},
  };
  for (const Case& c : cases) {
    const std::string path = dir_.path() + "/" + c.name + ".ini";
    ASSERT_EQ(c.make(path.c_str()), 0) << c.name;
    EXPECT_EQ(readFresh("star1", path), kMissing) << c.name;
  }
}

TEST_F(FileStoreTest, CreatesAMissingSaveDirectory) {
  const std::string path = dir_.path() + "/a/b/c/scores.ini";
  FileIniStore store(posixFileOps(), sink());
  writeAccess(store, path, "star1", 1);
  EXPECT_EQ(readFresh("star1", path), 1);
  EXPECT_TRUE(warnings_.empty());
}

// Where nothing can be saved the game goes on: values stay in memory for the
// run, and one warning says so, however many writes fail.
TEST_F(FileStoreTest, UnsaveableFileKeepsProgressInMemoryAndWarnsOnce) {
  struct Case {
    const char* name;
    std::string path;
    void (*prepare)(const std::string& dir);
  };
  const Case cases[] = {
      {"save dir under a regular file", dir_.path() + "/blocker/saves/scores.ini",
       [](const std::string& d) { spill(d + "/blocker", "x"); }},
      {"directory in place of the file", dir_.path() + "/taken/scores.ini",
       [](const std::string& d) { fs::create_directories(d + "/taken/scores.ini"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    warnings_.clear();
    c.prepare(dir_.path());
    FileIniStore store(posixFileOps(), sink());
    writeAccess(store, c.path, "star1", 1);
    writeAccess(store, c.path, "lvl2_lock", 1);
    EXPECT_EQ(readAccess(store, c.path, "star1"), 1);
    EXPECT_EQ(readAccess(store, c.path, "lvl2_lock"), 1);
    EXPECT_TRUE(store.unsaved(c.path));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(c.path), std::string::npos) << warnings_[0];
    EXPECT_FALSE(fs::is_regular_file(c.path));
  }
}

TEST_F(FileStoreTest, ReadOnlySaveDirectoryKeepsProgressInMemory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through mode 0500; see FailingSaveCalls";
  spill(file(), "[Scores]\nstar1=1\n");
  const std::string before = slurp(file());
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0500), 0);
  FileIniStore store(posixFileOps(), sink());
  writeAccess(store, file(), "star2", 1);
  writeAccess(store, file(), "star3", 1);
  EXPECT_EQ(readAccess(store, file(), "star2"), 1);
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_EQ(slurp(file()), before);
  ::chmod(dir_.path().c_str(), 0700);
}

TEST_F(FileStoreTest, RefreshPicksUpOutsideChanges) {
  spill(file(), "[Scores]\nstar1=1\n");
  FileIniStore store(posixFileOps(), sink());
  EXPECT_EQ(readAccess(store, file(), "star1"), 1);

  // Another store (another run of the game) replaces the file.
  FileIniStore other(posixFileOps(), sink());
  writeAccess(other, file(), "star2", 1);
  store.refresh();
  EXPECT_EQ(readAccess(store, file(), "star2"), 1);

  // An editor rewrites it in place.
  spill(file(), "[Scores]\nstar1=0\nstar2=1\nstar3=1\n");
  store.refresh();
  EXPECT_EQ(readAccess(store, file(), "star1"), 0);
  EXPECT_EQ(readAccess(store, file(), "star3"), 1);

  // It is deleted.
  fs::remove(file());
  store.refresh();
  EXPECT_EQ(readAccess(store, file(), "star3"), kMissing);
}

TEST_F(FileStoreTest, RefreshKeepsValuesThatCouldNotBeSaved) {
  spill(file(), "[Scores]\nstar1=1\n");
  FaultyOps ops;
  FileIniStore store(ops, sink());
  EXPECT_EQ(readAccess(store, file(), "star1"), 1);
  ops.failEvery = "rename";
  writeAccess(store, file(), "star2", 1);
  ops.disarm();
  spill(file(), "[Scores]\nstar1=1\nstar3=1\n");
  store.refresh();
  EXPECT_EQ(readAccess(store, file(), "star2"), 1);
  EXPECT_EQ(readAccess(store, file(), "star3"), 1);
}

TEST_F(FileStoreTest, OpeningRemovesLeftoverTemporaryFiles) {
  const std::vector<std::string> leftovers = {"scores.ini.4242.0.tmp", "scores.ini.17.tmp"};
  const std::vector<std::string> others = {"scores.ini.bak", "other.ini.1.0.tmp",
                                           "scores.ini.notes.tmp", "scores.ini.tmp"};
  for (const auto& name : leftovers) spill(dir_.path() + "/" + name, "[Scores]\nsta");
  for (const auto& name : others) spill(dir_.path() + "/" + name, "keep");
  FileIniStore store(posixFileOps(), sink());
  readAccess(store, file(), "star1");
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir_.path() + "/" + name)) << name;
  for (const auto& name : others) EXPECT_TRUE(fs::exists(dir_.path() + "/" + name)) << name;
}

// A temporary file may be another game's save in progress, not a leftover:
// while that game holds the folder's lock, opening the file leaves it alone.
// (Taking it away made the other game's rename fail.)
TEST_F(FileStoreTest, OpeningLeavesAnotherGamesSaveInProgressAlone) {
  const std::string inFlight = dir_.path() + "/scores.ini.4242.0.tmp";
  spill(inFlight, "[Scores]\nstar1=1\n");
  const int other = ::open(dir_.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  {
    FileIniStore store(posixFileOps(), sink());
    readAccess(store, file(), "star1");
  }
  EXPECT_TRUE(fs::exists(inFlight)) << "the other game's save lost its temporary file";
  ::close(other);
  FileIniStore later(posixFileOps(), sink());
  readAccess(later, file(), "star1");
  EXPECT_FALSE(fs::exists(inFlight)) << "once nobody saves, it is a leftover";
}

// Each file call of a save is made to fail in turn. A save locks the folder,
// reads the file again (another game may have saved), then writes a temporary
// file, flushes it, renames it and flushes the folder. A failure before the
// rename keeps the old file byte for byte and leaves no temporary file; one
// after it leaves the new file in place. Either way the values stay readable,
// one warning is given, and the next write saves everything. Some failures
// lose nothing and go unreported: the lock (saving goes on without it) and
// closing what was only read.
TEST_F(FileStoreTest, FailingSaveCalls) {
  const std::string old = "[Scores]\nlvl1_score=70\nstar1=1\n";
  enum Outcome { kKept, kInPlace, kIgnored };
  struct Call {
    const char* name;
    Outcome outcome;
  };
  const Call calls[] = {
      {"open", kKept},        // the folder, to lock it
      {"flock", kIgnored},    //
      {"stat", kKept},        // the file, read again
      {"open", kKept},        //
      {"fstat", kKept},       //
      {"read", kKept},        //
      {"read", kKept},        // the end of the file
      {"close", kIgnored},    //
      {"open", kKept},        // the temporary file
      {"write", kKept},       //
      {"fsync", kKept},       //
      {"fstat", kKept},       //
      {"close", kKept},       //
      {"rename", kKept},      //
      {"open", kInPlace},     // the folder, to flush it
      {"fsync", kInPlace},    //
      {"close", kIgnored},    //
      {"close", kIgnored},    // the lock
  };
  {
    spill(file(), old);
    FaultyOps ops;
    FileIniStore store(ops, sink());
    readAccess(store, file(), "star1");
    ops.arm();
    writeAccess(store, file(), "star2", 1);
    std::vector<std::string> expected;
    for (const Call& c : calls) expected.emplace_back(c.name);
    ASSERT_EQ(ops.calls, expected) << "file flushed before the rename, directory after it";
  }

  for (const int err : {ENOSPC, EIO, EACCES}) {
    for (std::size_t i = 0; i < std::size(calls); ++i) {
      SCOPED_TRACE("call " + std::to_string(i) + " (" + calls[i].name + ") fails: " +
                   strerror(err));
      warnings_.clear();
      spill(file(), old);
      FaultyOps ops;
      FileIniStore store(ops, sink());
      readAccess(store, file(), "star1");
      ops.arm(static_cast<int>(i), err);
      writeAccess(store, file(), "star2", 1);
      ops.disarm();

      const Outcome outcome = calls[i].outcome;
      EXPECT_EQ(readAccess(store, file(), "star2"), 1);
      if (outcome == kKept) {
        EXPECT_EQ(slurp(file()), old);
      } else {
        EXPECT_EQ(readFresh("star2"), 1);
      }
      EXPECT_TRUE(tempFiles(dir_.path()).empty());
      EXPECT_EQ(store.unsaved(file()), outcome != kIgnored);
      EXPECT_EQ(warnings_.size(), outcome == kIgnored ? 0u : 1u);

      writeAccess(store, file(), "lvl2_lock", 1);
      EXPECT_FALSE(store.unsaved(file()));
      EXPECT_EQ(slurp(file()), "[Scores]\nlvl1_score=70\nstar1=1\nstar2=1\nlvl2_lock=1\n");
      EXPECT_LE(warnings_.size(), 1u);
    }
  }
}

TEST_F(FileStoreTest, MissingDirectoryThatCannotBeCreated) {
  const std::string path = dir_.path() + "/new/scores.ini";
  FaultyOps ops;
  ops.failEvery = "mkdir";
  ops.failErrno = EACCES;
  FileIniStore store(ops, sink());
  writeAccess(store, path, "star1", 1);
  EXPECT_EQ(readAccess(store, path, "star1"), 1);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("create the directory"), std::string::npos) << warnings_[0];
  ops.disarm();
  writeAccess(store, path, "star2", 1);
  EXPECT_EQ(readFresh("star1", path), 1);
  EXPECT_EQ(readFresh("star2", path), 1);
}

TEST_F(FileStoreTest, ShortAndInterruptedWritesStillSaveTheWholeFile) {
  FaultyOps ops;
  ops.maxWrite = 3;
  ops.interruptedWrites = 2;
  FileIniStore store(ops, sink());
  store.open(file());
  for (int n = 1; n <= 48; ++n) store.write(kScores, "star" + std::to_string(n), 1);
  store.close();
  for (int n = 1; n <= 48; ++n) EXPECT_EQ(readFresh("star" + std::to_string(n)), 1);
  EXPECT_TRUE(warnings_.empty());
}

// A file that exists but cannot be read is never replaced by one that lacks
// its keys.
TEST_F(FileStoreTest, UnreadableFileIsNotOverwritten) {
  const std::string old = "[Scores]\nstar1=1\nlvl2_lock=1\n";
  spill(file(), old);
  FaultyOps ops;
  ops.failEvery = "read";
  FileIniStore store(ops, sink());
  EXPECT_EQ(readAccess(store, file(), "star1"), kMissing);
  writeAccess(store, file(), "star4", 1);
  EXPECT_EQ(slurp(file()), old);
  EXPECT_EQ(warnings_.size(), 1u);
  ops.disarm();
  writeAccess(store, file(), "star5", 1);
  EXPECT_EQ(slurp(file()), "[Scores]\nstar1=1\nlvl2_lock=1\nstar4=1\nstar5=1\n");
}

// A save changes only the lines of the keys it writes (or adds one line for a
// new key after its section's last key); every other byte stays where it was.
TEST_F(FileStoreTest, SaveChangesOnlyTheLinesItWrites) {
  struct Case {
    const char* name;
    std::string before;
    std::vector<std::pair<const char*, long long>> writes;
    std::string after;
  };
  std::string junk = "[Junk]\n";
  for (int i = 0; i < 9000; ++i) junk += "k" + std::to_string(i) + "=1\n";
  const Case cases[] = {
      {"comments, blank lines and unknown keys",
       "; my notes\n\n[Scores]\n# best so far\nlvl1_score = 10 ; beat Ann\nmystery=abc\n\nstar1=1\n",
       {{"lvl1_score", 20}, {"star2", 1}},
       "; my notes\n\n[Scores]\n# best so far\nlvl1_score = 20 ; beat Ann\nmystery=abc\n\nstar1=1\n"
       "star2=1\n"},
      {"a damaged header after the section",
       "[Scores]\nstar1=1\n[Sco\0res]\nlvl3_score=5\n"s,
       {{"star2", 1}},
       "[Scores]\nstar1=1\n[Sco\0res]\nlvl3_score=5\nstar2=1\n"s},
      {"a damaged header alone", "[Sco\0res]\nlvl3_score=5\n"s, {{"star2", 1}},
       "[Sco\0res]\nlvl3_score=5\n\n[Scores]\nstar2=1\n"s},
      {"9000 keys of another section first", junk + "[Scores]\nlvl3_score=500\n",
       {{"star1", 1}}, junk + "[Scores]\nlvl3_score=500\nstar1=1\n"},
      {"CRLF line ends", "[Scores]\r\nstar1=1\r\n", {{"star2", 1}},
       "[Scores]\r\nstar1=1\r\nstar2=1\r\n"},
      {"no line break at the end", "[Scores]\nstar1=1", {{"star2", 1}},
       "[Scores]\nstar1=1\nstar2=1\n"},
      {"a repeated key: the line that reads", "[Scores]\nlvl1_score=90\nlvl1_score=120\n",
       {{"lvl1_score", 130}}, "[Scores]\nlvl1_score=90\nlvl1_score=130\n"},
      {"an empty value before a comment", "[Scores]\nstar1=   ; later\n", {{"star1", 1}},
       "[Scores]\nstar1=1   ; later\n"},
      {"no section of its own", "[Menu]\nvolume=7\n", {{"star1", 1}},
       "[Menu]\nvolume=7\n\n[Scores]\nstar1=1\n"},
      {"a section split in two", "[Scores]\nstar1=1\n[Menu]\nv=1\n[Scores]\nstar2=1\n[End]\n",
       {{"star3", 1}, {"star1", 5}},
       "[Scores]\nstar1=5\n[Menu]\nv=1\n[Scores]\nstar2=1\nstar3=1\n[End]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spill(file(), c.before);
    {
      FileIniStore store(posixFileOps(), sink());
      store.open(file());
      for (const auto& [key, value] : c.writes) store.write(kScores, key, value);
      store.close();
    }
    EXPECT_TRUE(slurp(file()) == c.after) << slurp(file()).substr(0, 300);
    for (const auto& [key, value] : c.writes) EXPECT_EQ(readFresh(key), value) << key;
  }
  spill(file(), junk + "[Scores]\nlvl3_score=500\n");
  EXPECT_EQ(readFresh("lvl3_score"), 500) << "keys after thousands of others still read";
  EXPECT_TRUE(warnings_.empty());
}

// An inline comment starts at a ';' or '#' that follows a blank; anywhere else
// the character is part of the value.
TEST_F(FileStoreTest, InlineComments) {
  spill(file(), "[Scores]\nlvl9_score=777 ; note\na=5\t# x\nb=5;x\nc=6 #\nd=7#x\n; e=1\n");
  const std::pair<const char*, long long> reads[] = {
      {"lvl9_score", 777}, {"a", 5}, {"b", kMissing}, {"c", 6}, {"d", kMissing}, {"e", kMissing}};
  for (const auto& [key, value] : reads) EXPECT_EQ(readFresh(key), value) << key;
  ini::Document doc;
  EXPECT_FALSE(ini::set(doc, "Scores", "k", "1 ; x")) << "a value that would read back cut";
  EXPECT_FALSE(ini::set(doc, "Scores", "k", "1\t#x"));
  EXPECT_TRUE(ini::set(doc, "Scores", "k", "1;x"));
  EXPECT_EQ(ini::parse(ini::format(doc)), doc);
}

// A symbolic link stays a link: saves replace what it points at. The file
// keeps its permissions, and one the user made read-only is not written.
TEST_F(FileStoreTest, LinksAndPermissions) {
  const std::string realDir = dir_.path() + "/real";
  fs::create_directories(realDir);
  const std::string target = realDir + "/progress.ini";
  spill(target, "[Scores]\nstar1=1\n");
  ASSERT_EQ(::symlink("real/progress.ini", file().c_str()), 0);
  {
    FileIniStore store(posixFileOps(), sink());
    writeAccess(store, file(), "star2", 1);
    EXPECT_EQ(store.problem(), "");
  }
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(slurp(target), "[Scores]\nstar1=1\nstar2=1\n");
  EXPECT_TRUE(tempFiles(realDir).empty());
  EXPECT_TRUE(tempFiles(dir_.path()).empty());
  fs::remove(file());

  for (const mode_t mode : {0600, 0640, 0664}) {
    spill(file(), "[Scores]\nstar1=1\n");
    ::chmod(file().c_str(), mode);
    FileIniStore store(posixFileOps(), sink());
    writeAccess(store, file(), "star2", 1);
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode);
    EXPECT_EQ(readFresh("star2"), 1);
  }

  const std::string old = "[Scores]\nstar1=1\n";
  spill(file(), old);
  ::chmod(file().c_str(), 0444);
  FileIniStore store(posixFileOps(), sink());
  EXPECT_EQ(readAccess(store, file(), "star1"), 1);
  EXPECT_NE(store.problem().find("read-only"), std::string::npos) << "told before any write";
  writeAccess(store, file(), "star2", 1);
  EXPECT_EQ(slurp(file()), old);
  EXPECT_EQ(readAccess(store, file(), "star2"), 1);
  EXPECT_NE(store.problem().find("read-only"), std::string::npos) << store.problem();
  EXPECT_EQ(warnings_.size(), 1u);
  struct stat st {};
  ASSERT_EQ(::stat(file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  // The user makes it writable again: the next room start sees it, the next
  // write saves everything, and the notice goes.
  ::chmod(file().c_str(), 0644);
  store.refresh();
  writeAccess(store, file(), "star3", 1);
  EXPECT_EQ(store.problem(), "");
  EXPECT_EQ(slurp(file()), "[Scores]\nstar1=1\nstar2=1\nstar3=1\n");
}

TEST_F(FileStoreTest, BrokenLinkIsNotReplaced) {
  ASSERT_EQ(::symlink("gone/scores.ini", file().c_str()), 0);
  FileIniStore store(posixFileOps(), sink());
  writeAccess(store, file(), "star1", 1);
  EXPECT_EQ(readAccess(store, file(), "star1"), 1);
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_NE(store.problem().find("broken link"), std::string::npos) << store.problem();
}

// The store says, in one line for the player, why progress is not being
// saved, and stops saying it once a save succeeds.
TEST_F(FileStoreTest, ProblemSaysWhyAndClearsWhenASaveSucceeds) {
  const std::pair<int, const char*> cases[] = {{ENOSPC, "the disk is full"},
                                               {EDQUOT, "the disk is full"},
                                               {EROFS, "the disk is read-only"},
                                               {EACCES, "no permission"},
                                               {EIO, "error"}};
  for (const auto& [err, text] : cases) {
    SCOPED_TRACE(strerror(err));
    spill(file(), "[Scores]\nstar1=1\n");
    FaultyOps ops;
    FileIniStore store(ops, sink());
    EXPECT_EQ(readAccess(store, file(), "star1"), 1);
    EXPECT_EQ(store.problem(), "");
    ops.failEvery = "write";
    ops.failErrno = err;
    writeAccess(store, file(), "star2", 1);
    writeAccess(store, file(), "star3", 1);
    EXPECT_NE(store.problem().find(text), std::string::npos) << store.problem();
    EXPECT_NE(store.problem().find("kept until you quit"), std::string::npos);
    EXPECT_EQ(store.problem().find('\n'), std::string::npos);
    ops.disarm();
    store.refresh();
    EXPECT_NE(store.problem(), "") << "still unsaved";
    writeAccess(store, file(), "star4", 1);
    EXPECT_EQ(store.problem(), "");
    EXPECT_EQ(slurp(file()), "[Scores]\nstar1=1\nstar2=1\nstar3=1\nstar4=1\n");
  }
}

TEST_F(FileStoreTest, PreloadRemovesLeftoverTemporaryFiles) {
  spill(dir_.path() + "/scores.ini.4242.0.tmp", "[Scores]\nsta");
  spill(dir_.path() + "/scores.ini.bak", "keep");
  FileIniStore store(posixFileOps(), sink());
  store.preload(file());
  EXPECT_TRUE(tempFiles(dir_.path()).empty());
  EXPECT_TRUE(fs::exists(dir_.path() + "/scores.ini.bak"));
}

// ---------------------------------------------------------------------------
// Two games on one save folder

using Rule = FileMergeRule;

// The order of a real clash: one game has read the file, a second one saves,
// then the first one saves what it cached. Keys only one of them wrote are
// all kept; a key both wrote keeps the larger number for progress and the
// newer write for settings.
TEST_F(FileStoreTest, ASaveMergesWhatAnotherGameSavedMeanwhile) {
  struct Case {
    Rule rule;
    long long firstBest, secondBest, kept;
  };
  const Case cases[] = {
      {Rule::kLargerStays, 300, 500, 500},  // the first game's smaller best does not win
      {Rule::kLargerStays, 700, 500, 700},  // its larger one does
      {Rule::kNewerWins, 300, 500, 300},    // for settings the later save wins
      {Rule::kNewerWins, 700, 500, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstBest) + " then " + std::to_string(c.secondBest));
    spill(file(), "[Scores]\n; mine\nstar1=1\n");
    FileIniStore first(posixFileOps(), sink(), {.merge = c.rule});
    EXPECT_EQ(readAccess(first, file(), "star1"), 1);
    {
      FileIniStore second(posixFileOps(), sink(), {.merge = c.rule});
      second.open(file());
      second.write(kScores, "star2", 1);
      second.write(kScores, "lvl1_score", c.secondBest);
      second.close();
    }
    first.open(file());
    first.write(kScores, "lvl1_score", c.firstBest);
    first.write(kScores, "star3", 1);
    first.close();
    const ini::Document doc = ini::parse(slurp(file()));
    for (const char* key : {"star1", "star2", "star3"}) {
      ASSERT_NE(ini::find(doc, "Scores", key), nullptr) << key << " was lost";
      EXPECT_EQ(*ini::find(doc, "Scores", key), "1") << key;
    }
    EXPECT_EQ(*ini::find(doc, "Scores", "lvl1_score"), std::to_string(c.kept));
    EXPECT_EQ(readAccess(first, file(), "lvl1_score"), c.kept) << "reads see the merge";
    EXPECT_NE(slurp(file()).find("; mine"), std::string::npos) << "the comment stays";
    EXPECT_FALSE(first.unsaved(file()));
    EXPECT_TRUE(warnings_.empty());
  }
}

// Two processes save into one file as fast as they can, each its own keys and
// one key they share, in whatever interleaving the machine gives. Every key
// each of them wrote is in the file at the end; the shared one holds the
// larger number for progress, and one of the two last writes for settings.
TEST(FileStoreTwoGames, TwoProcessesKeepEveryKeyEachOfThemWrote) {
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
  constexpr int kSaves = 150;
  for (const Rule rule : {Rule::kLargerStays, Rule::kNewerWins}) {
    SCOPED_TRACE(rule == Rule::kLargerStays ? "progress" : "settings");
    TempDir dir(base);
    const std::string path = dir.path() + "/scores.ini";
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::fflush(nullptr);
    pid_t children[2];
    for (int game = 0; game < 2; ++game) {
      children[game] = ::fork();
      ASSERT_GE(children[game], 0);
      if (children[game] == 0) {
        ::close(go[1]);
        char c;
        (void)::read(go[0], &c, 1);  // both start together: the parent closes the pipe
        FileIniStore store(posixFileOps(), [](std::string_view) { std::_Exit(3); },
                           {.merge = rule});
        for (int n = 0; n < kSaves; ++n) {
          store.refresh();  // as at a room start
          store.open(path);
          store.write(kScores, "game" + std::to_string(game) + "_" + std::to_string(n), n);
          store.write(kScores, "shared", 2 * n + game);
          store.close();
        }
        std::_Exit(store.unsaved(path) ? 4 : 0);
      }
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    const ini::Document doc = ini::parse(slurp(path));
    int missing = 0;
    for (int game = 0; game < 2; ++game) {
      for (int n = 0; n < kSaves; ++n) {
        const std::string key = "game" + std::to_string(game) + "_" + std::to_string(n);
        if (ini::find(doc, "Scores", key) == nullptr) ++missing;
      }
    }
    EXPECT_EQ(missing, 0) << "keys lost to the other game";
    const std::string* shared = ini::find(doc, "Scores", "shared");
    ASSERT_NE(shared, nullptr);
    const long long last = ini::toNumber(*shared).value_or(-1);
    if (rule == Rule::kLargerStays) {
      EXPECT_EQ(last, 2 * (kSaves - 1) + 1);
    } else {
      EXPECT_TRUE(last == 2 * (kSaves - 1) || last == 2 * (kSaves - 1) + 1) << last;
    }
  }
}

// ---------------------------------------------------------------------------
// Only regular files are replaced

/// Makes a listening-free Unix socket file at path.
int makeSocket(const char* path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path);
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
  ::close(fd);
  return bound;
}

// What stands where the file should be, directly or at the end of a chain of
// links, when it is a FIFO, a directory or a socket: nothing is written there,
// the player is told, and the values written stay readable in memory. (A
// device is the same case to the store; no test writes near a real one.)
TEST_F(FileStoreTest, OnlyRegularFilesAreReplaced) {
  struct Case {
    const char* name;
    std::string (*make)(const std::string& dir);  ///< makes the thing; its path
  };
  const Case cases[] = {
      {"fifo", [](const std::string& d) { return ::mkfifo((d + "/t").c_str(), 0644), d + "/t"; }},
      {"directory",
       [](const std::string& d) { return ::mkdir((d + "/t").c_str(), 0755), d + "/t"; }},
      {"socket", [](const std::string& d) { return makeSocket((d + "/t").c_str()), d + "/t"; }},
  };
  for (const Case& c : cases) {
    for (const int links : {0, 1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " behind " + std::to_string(links) + " links");
      TempDir dir;
      const std::string thing = c.make(dir.path());
      struct stat before {};
      ASSERT_EQ(::lstat(thing.c_str(), &before), 0);
      std::string path = thing;
      for (int i = 0; i < links; ++i) {
        const std::string link = dir.path() + "/link" + std::to_string(i);
        ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
        path = link;
      }
      warnings_.clear();
      FileIniStore store(posixFileOps(), sink());
      EXPECT_EQ(readAccess(store, path, "star1"), kMissing);
      EXPECT_NE(store.problem().find("is not a regular file"), std::string::npos)
          << "told before any write: " << store.problem();
      writeAccess(store, path, "star1", 1);
      writeAccess(store, path, "star2", 1);
      EXPECT_EQ(readAccess(store, path, "star1"), 1);
      EXPECT_TRUE(store.unsaved(path));
      EXPECT_NE(store.problem().find("kept until you quit"), std::string::npos);
      ASSERT_EQ(warnings_.size(), 1u);
      EXPECT_NE(warnings_[0].find("not a regular file"), std::string::npos) << warnings_[0];
      struct stat after {};
      ASSERT_EQ(::lstat(thing.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_TRUE(tempFiles(dir.path()).empty());
    }
  }
}

// The one call other files of the save folder (replays) use.
TEST_F(FileStoreTest, ReplaceFileWritesRegularFilesOnly) {
  const std::string path = dir_.path() + "/sub/run.txt";
  ReplaceFailure why;
  ASSERT_TRUE(replaceFile(posixFileOps(), path, "one", why)) << why.step;
  EXPECT_EQ(slurp(path), "one");
  ::chmod(path.c_str(), 0600);
  ASSERT_EQ(::symlink("sub/run.txt", (dir_.path() + "/link").c_str()), 0);
  ASSERT_TRUE(replaceFile(posixFileOps(), dir_.path() + "/link", "two", why)) << why.step;
  EXPECT_EQ(slurp(path), "two");
  EXPECT_TRUE(fs::is_symlink(dir_.path() + "/link"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "permissions kept";

  const std::string fifo = dir_.path() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_FALSE(replaceFile(posixFileOps(), fifo, "x", why));
  EXPECT_EQ(why.refusal, ReplaceFailure::Refusal::kNotRegular);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_FALSE(replaceFile(posixFileOps(), dir_.path() + "/sub", "x", why));
  EXPECT_EQ(why.refusal, ReplaceFailure::Refusal::kNotRegular);
  ASSERT_EQ(::symlink("gone/run.txt", (dir_.path() + "/broken").c_str()), 0);
  EXPECT_FALSE(replaceFile(posixFileOps(), dir_.path() + "/broken", "x", why));
  EXPECT_EQ(why.refusal, ReplaceFailure::Refusal::kBrokenLink);
  EXPECT_TRUE(fs::is_symlink(dir_.path() + "/broken"));

  FaultyOps ops;
  ops.failEvery = "rename";
  ops.failErrno = ENOSPC;
  EXPECT_FALSE(replaceFile(ops, path, "three", why));
  EXPECT_EQ(why.err, ENOSPC);
  EXPECT_EQ(slurp(path), "two");
  EXPECT_TRUE(tempFiles(dir_.path() + "/sub").empty());
}

// A writer killed at random moments, a thousand times: the file always parses
// whole and holds one complete set of values, never a mix or a torn file.
TEST(FileStoreKill, KilledWriterLeavesTheOldOrTheNewFile) {
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
  TempDir dir(base);
  const std::string path = dir.path() + "/scores.ini";
  const std::vector<std::string> keys = {"star1", "star48", "lvl2_lock", "lvl1_score",
                                         "lvl16_score"};
  const auto writeSet = [&](FileIniStore& store, long long value) {
    store.open(path);
    for (const auto& key : keys) store.write(kScores, key, value);
    store.close();
  };
  {
    FileIniStore store;
    writeSet(store, 0);
  }
  std::mt19937 rng(1234567);
  std::uniform_int_distribution<int> delayUs(0, 2000);
  long long last = 0;
  int tornSaves = 0;
  for (int run = 0; run < 1000; ++run) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileIniStore store(posixFileOps(), [](std::string_view) {});
      store.open(path);
      long long value = store.read(kScores, keys[0], 0);
      store.close();
      for (;;) writeSet(store, ++value);
    }
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    if (!tempFiles(dir.path()).empty()) ++tornSaves;
    const std::string text = slurp(path);
    const ini::Document doc = ini::parse(text);
    std::string whole = "[Scores]\n";
    for (const auto& key : keys) whole += key + "=" + *ini::find(doc, "Scores", keys[0]) + "\n";
    ASSERT_EQ(whole, text) << "run " << run << ": the file is not whole";
    const auto scores = doc.sections.find("Scores");
    ASSERT_NE(scores, doc.sections.end()) << "run " << run;
    ASSERT_EQ(scores->second.size(), keys.size()) << "run " << run;
    const std::optional<long long> value = ini::toNumber(scores->second.at(keys[0]));
    ASSERT_TRUE(value.has_value()) << "run " << run;
    for (const auto& key : keys) ASSERT_EQ(scores->second.at(key), scores->second.at(keys[0]));
    ASSERT_GE(*value, last) << "run " << run << ": an older set came back";
    last = *value;
  }
  EXPECT_GT(last, 0) << "no save ever completed";
  RecordProperty("saves", std::to_string(last));
  RecordProperty("killed_mid_save", std::to_string(tornSaves));
  FileIniStore store;
  store.open(path);
  store.close();
  EXPECT_TRUE(tempFiles(dir.path()).empty());
}

}  // namespace
}  // namespace skyshot

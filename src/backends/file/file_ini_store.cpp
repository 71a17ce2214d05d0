// SPDX-License-Identifier: MIT
#include "backends/file/file_ini_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "backends/file/replace_file.h"
#include "backends/ini_codec.h"

namespace skyshot {
namespace {

/// What identifies one version of a file on disk; a missing or non-regular
/// file has the empty stamp. The mode is part of it, so that a file the user
/// makes writable again is looked at again.
struct Stamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  mode_t mode = 0;
  long long mtimeSec = 0;
  long long mtimeNsec = 0;
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

Stamp stampOf(const struct stat& st) {
  Stamp s;
  s.exists = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mode = st.st_mode & 07777;
#if defined(__APPLE__)
  s.mtimeSec = st.st_mtimespec.tv_sec;
  s.mtimeNsec = st.st_mtimespec.tv_nsec;
#else
  s.mtimeSec = st.st_mtim.tv_sec;
  s.mtimeNsec = st.st_mtim.tv_nsec;
#endif
  return s;
}

bool isMissing(int err) {
  return err == ENOENT || err == ENOTDIR;
}

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// The numbers of one section by key (nothing for a text that is not a
/// number): what reads look up, so that a read is one hash lookup.
using Numbers =
    std::unordered_map<std::string, std::optional<long long>, StringHash, std::equal_to<>>;

/// Why a file is left as it is rather than written.
enum class Refusal {
  kNone,
  kUnreadable,  ///< it exists but could not be read
  kTooLarge,    ///< only its first kMaxFileBytes were read
  kReadOnly,    ///< the user took away its write permission
  kBrokenLink,  ///< a symbolic link that leads nowhere
  kNotRegular,  ///< a directory, FIFO, device or socket, directly or through links
};

/// Why a save did not happen: a refusal, or the file call that failed.
struct Failure {
  Refusal refusal = Refusal::kNone;
  const char* step = "";
  int err = 0;
};

/// One file the store has seen, kept in memory.
struct CachedFile {
  std::string path;            ///< as the game opens it
  std::string target;          ///< where it really is: a symbolic link resolved once
  std::string dir, base;       ///< of target: the temporary file goes beside it
  std::string fileName;        ///< the name the player knows (of path)
  bool brokenLink = false;     ///< path is a link that could not be resolved
  ini::Lines lines;            ///< what reads see: the file plus the unsaved writes
  /// One write of a key; the last value written to it.
  struct Write {
    std::string section, key, value;
  };
  /// Written since the last save that succeeded, in the order first written
  /// (so new keys land in the file in that order).
  std::vector<Write> unsaved;
  Stamp stamp;                 ///< the version on disk that lines was read from or saved as
  int readError = 0;           ///< errno of the last read when the file could not be read
  Refusal refusal = Refusal::kNone;
  std::string problem;         ///< what the player is told, empty while all is well
  std::vector<std::pair<std::string, Numbers>> numbers;  ///< lines' numbers, by section

  Numbers* section(std::string_view name) {
    for (auto& [n, keys] : numbers) {
      if (n == name) return &keys;
    }
    return nullptr;
  }
  void setNumber(std::string_view sec, std::string_view key, std::optional<long long> value) {
    Numbers* keys = section(sec);
    if (keys == nullptr) keys = &numbers.emplace_back(std::string(sec), Numbers{}).second;
    if (auto it = keys->find(key); it != keys->end()) {
      it->second = value;
    } else {
      keys->emplace(std::string(key), value);
    }
  }
  /// Rebuilds numbers from lines.
  void index() {
    numbers.clear();
    for (const auto& [sec, keys] : lines.document().sections) {
      for (const auto& [key, text] : keys) setNumber(sec, key, ini::toNumber(text));
    }
  }
};

/// Why a save cannot happen, in the player's words ("the disk is full").
std::string whyFor(const Failure& f, const std::string& name) {
  switch (f.refusal) {
    case Refusal::kUnreadable:
      return name + " cannot be read";
    case Refusal::kTooLarge:
      return name + " is too large to read whole";
    case Refusal::kReadOnly:
      return name + " is read-only";
    case Refusal::kBrokenLink:
      return name + " is a broken link";
    case Refusal::kNotRegular:
      return name + " is not a regular file";
    case Refusal::kNone:
      break;
  }
  if (f.err == ENOSPC || f.err == EDQUOT) return "the disk is full";
  if (f.err == EROFS) return "the disk is read-only";
  if (f.err == EACCES || f.err == EPERM) return "no permission to write the save folder";
  if (std::string_view(f.step) == "create the directory") return "the save folder cannot be made";
  return std::string("a file error: ") + std::strerror(f.err);
}

std::string progressNotice(std::string_view why) {
  return "Progress cannot be saved (" + std::string(why) + "); it is kept until you quit.";
}

/// The longer warning for standard error.
std::string reasonFor(const Failure& f) {
  switch (f.refusal) {
    case Refusal::kUnreadable:
      return std::string("could not read the existing file: ") + std::strerror(f.err);
    case Refusal::kTooLarge:
      return "it is larger than " + std::to_string(FileIniStore::kMaxFileBytes) +
             " bytes and was not read whole; it is left as it is";
    case Refusal::kReadOnly:
      return "the file is read-only; it is left as it is";
    case Refusal::kBrokenLink:
      return "it is a symbolic link that leads nowhere";
    case Refusal::kNotRegular:
      return "it is not a regular file (a directory, FIFO, device or socket); it is left as it is";
    case Refusal::kNone:
      break;
  }
  return std::string("could not ") + f.step + ": " + std::strerror(f.err);
}

}  // namespace

struct FileIniStore::Impl {
  FileOps& ops;
  Warn warn;
  bool warned = false;
  std::map<std::string, CachedFile, std::less<>> files;
  CachedFile* current = nullptr;  // the last file opened
  bool isOpen = false;
  bool dirty = false;

  std::string subject;  ///< what the files hold, for the warning: "progress", "settings"
  MergeRule merge;
  Notice notice;

  Impl(FileOps& o, Warn w, Options options)
      : ops(o),
        warn(std::move(w)),
        subject(options.subject),
        merge(options.merge),
        notice(options.notice ? std::move(options.notice) : Notice(progressNotice)) {}

  CachedFile& cache(const std::string& path);
  int readText(const std::string& path, std::string& text, Stamp& stamp, bool& partial,
               bool& other);
  void applyUnsaved(CachedFile& file);
  void load(CachedFile& file);
  bool save(CachedFile& file, Failure& failure);
  std::string noticeFor(const CachedFile& file, const Failure& failure) const {
    return notice(whyFor(failure, file.fileName));
  }
  void reportFailure(const CachedFile& file, const Failure& failure);
  /// Removes what a killed save of dir/base left behind, with the folder
  /// locked (a missing folder has nothing to remove and is not made).
  void removeLeftoversOf(const std::string& dir, const std::string& base) {
    const FolderLock lock(ops, dir, /*create=*/false);
    if (lock.held()) removeLeftovers(ops, dir, base);
  }
};

CachedFile& FileIniStore::Impl::cache(const std::string& path) {
  if (auto it = files.find(path); it != files.end()) return it->second;
  CachedFile& file = files[path];
  file.path = path;
  // Saves write through to what a link points at, so the link stays a link.
  file.brokenLink = !saveTarget(ops, path, file.target);
  if (file.brokenLink) file.target = path;
  splitPath(file.target, file.dir, file.base);
  std::string dir;
  splitPath(path, dir, file.fileName);
  removeLeftoversOf(file.dir, file.base);
  if (file.target != path) removeLeftoversOf(dir, file.fileName);
  load(file);
  return file;
}

// Reads at most kMaxFileBytes of a regular file (a missing file reads as
// empty, and so does anything else, which sets `other`); partial when there
// was more. 0 or errno.
int FileIniStore::Impl::readText(const std::string& path, std::string& text, Stamp& stamp,
                                 bool& partial, bool& other) {
  text.clear();
  partial = false;
  other = false;
  stamp = Stamp{};
  PathKind kind = PathKind::kMissing;
  if (const int err = pathKind(ops, path, kind); err != 0 || kind == PathKind::kMissing) return err;
  if (kind == PathKind::kOther) {
    other = true;
    return 0;
  }
  // O_NONBLOCK: a FIFO swapped in after the stat must not hang the open.
  const int fd = ops.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) {
    const int err = errno;
    return isMissing(err) ? 0 : err;
  }
  struct stat st {};
  int err = 0;
  if (ops.fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    other = true;
  } else {
    stamp = stampOf(st);
    constexpr std::size_t kChunk = 64 * 1024;
    std::size_t have = 0;
    while (have <= kMaxFileBytes) {
      const std::size_t want = std::min(kChunk, kMaxFileBytes + 1 - have);
      text.resize(have + want);
      const ssize_t got = ops.read(fd, text.data() + have, want);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        err = errno;
        break;
      }
      if (got == 0) break;
      have += static_cast<std::size_t>(got);
    }
    text.resize(have);
    if (have > kMaxFileBytes) {
      // Keep whole lines only: a cut line could read as a different number.
      partial = true;
      text.resize(kMaxFileBytes);
      const std::size_t end = text.find_last_of("\r\n");
      text.resize(end == std::string::npos ? 0 : end + 1);
    }
  }
  ops.close(fd);
  if (err != 0) text.clear();
  return err;
}

// Puts this game's unsaved writes over the lines read from disk. A key the
// file now holds a larger number for keeps it under kLargerStays, and the
// write is no longer unsaved (the file already has better).
void FileIniStore::Impl::applyUnsaved(CachedFile& file) {
  std::erase_if(file.unsaved, [&](const CachedFile::Write& w) {
    const std::string* onDisk = ini::find(file.lines.document(), w.section, w.key);
    const std::optional<long long> disk = onDisk ? ini::toNumber(*onDisk) : std::nullopt;
    const std::optional<long long> mine = ini::toNumber(w.value);
    if (merge == MergeRule::kLargerStays && disk && mine && *disk > *mine) return true;
    file.lines.set(w.section, w.key, w.value);
    return false;
  });
}

void FileIniStore::Impl::load(CachedFile& file) {
  if (file.brokenLink && saveTarget(ops, file.path, file.target)) {
    // The link was mended (or removed): saves go where it leads now.
    file.brokenLink = false;
    splitPath(file.target, file.dir, file.base);
  } else if (file.brokenLink) {
    file.target = file.path;
  }
  std::string text;
  Stamp stamp;
  bool partial = false, other = false;
  file.readError = file.brokenLink ? 0 : readText(file.target, text, stamp, partial, other);
  if (file.readError != 0) {
    // Keep what we had; a save reads again first.
    file.refusal = Refusal::kUnreadable;
    file.problem = noticeFor(file, {file.refusal, "", file.readError});
    return;
  }
  file.stamp = stamp;
  file.lines = ini::Lines(text);
  applyUnsaved(file);
  file.index();
  file.refusal = file.brokenLink                                   ? Refusal::kBrokenLink
                 : other                                           ? Refusal::kNotRegular
                 : partial                                         ? Refusal::kTooLarge
                 : stamp.exists && (stamp.mode & S_IWUSR) == 0     ? Refusal::kReadOnly
                                                                   : Refusal::kNone;
  if (file.refusal != Refusal::kNone) {
    file.problem = noticeFor(file, {file.refusal, "", 0});
  } else if (file.unsaved.empty()) {
    file.problem.clear();
  }
}

// With the save folder locked, reads the file as it is now, merges this game's
// writes into it and replaces it. A file that was not read whole, that the
// user made read-only, that is a broken link or no regular file is never
// written; on any failure before the rename the old file is untouched.
bool FileIniStore::Impl::save(CachedFile& file, Failure& failure) {
  const FolderLock lock(ops, file.dir);
  if (lock.error() != 0) {
    failure = {Refusal::kNone, "create the directory", lock.error()};
    return false;
  }
  load(file);  // what another game saved meanwhile, with our writes on top
  if (file.refusal != Refusal::kNone) {
    failure = {file.refusal, "", file.readError};
    return false;
  }
  if (file.unsaved.empty()) return true;  // the file already holds all of it
  ReplaceFailure why;
  struct stat written {};
  const std::optional<mode_t> mode =
      file.stamp.exists ? std::optional<mode_t>(file.stamp.mode & 0777) : std::nullopt;
  const bool replaced = writeOver(ops, file.target, file.lines.text(), mode, why, &written);
  if (written.st_ino != 0) file.stamp = stampOf(written);  // the new version is in place
  if (!replaced) failure = {Refusal::kNone, why.step, why.err};
  return replaced;
}

void FileIniStore::Impl::reportFailure(const CachedFile& file, const Failure& failure) {
  if (warned) return;
  warned = true;
  warn("skyshot: cannot save " + subject + " to " + file.path + " (" + reasonFor(failure) +
       "). It is kept in memory until you quit and saved again at the next change; check that " +
       file.dir + " exists and is writable.");
}

FileIniStore::FileIniStore(Options options)
    : FileIniStore(
          posixFileOps(),
          [](std::string_view message) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
          },
          std::move(options)) {}

FileIniStore::FileIniStore(FileOps& ops, Warn warn, Options options)
    : impl_(std::make_unique<Impl>(ops, std::move(warn), std::move(options))) {}

FileIniStore::~FileIniStore() {
  if (impl_->isOpen) close();
}

void FileIniStore::preload(const std::string& path) {
  if (!impl_->isOpen) impl_->cache(path);
}

void FileIniStore::open(const std::string& path) {
  if (impl_->isOpen) close();
  if (impl_->current == nullptr || impl_->current->path != path) {
    impl_->current = &impl_->cache(path);
  }
  impl_->isOpen = true;
}

long long FileIniStore::read(std::string_view section, std::string_view key, long long fallback) {
  if (!impl_->isOpen) return fallback;
  const Numbers* keys = impl_->current->section(section);
  if (keys == nullptr) return fallback;
  const auto it = keys->find(key);
  return it == keys->end() ? fallback : it->second.value_or(fallback);
}

void FileIniStore::write(std::string_view section, std::string_view key, long long value) {
  if (!impl_->isOpen) return;
  const std::string text = std::to_string(value);
  CachedFile& file = *impl_->current;
  if (!file.lines.set(section, key, text)) return;  // a name the file cannot hold
  auto same = std::find_if(file.unsaved.begin(), file.unsaved.end(),
                           [&](const CachedFile::Write& w) { return w.section == section && w.key == key; });
  if (same != file.unsaved.end()) {
    same->value = text;
  } else {
    file.unsaved.push_back({std::string(section), std::string(key), text});
  }
  file.setNumber(section, key, value);
  impl_->dirty = true;
}

void FileIniStore::close() {
  if (!impl_->isOpen) return;
  impl_->isOpen = false;
  if (!impl_->dirty) return;
  impl_->dirty = false;
  CachedFile& file = *impl_->current;
  Failure failure;
  if (impl_->save(file, failure)) {
    file.unsaved.clear();
    file.problem.clear();
  } else {
    file.problem = impl_->noticeFor(file, failure);
    impl_->reportFailure(file, failure);
  }
}

void FileIniStore::refresh() {
  if (impl_->isOpen) return;
  for (auto& [path, file] : impl_->files) {
    // Unchanged: the same version of a regular file, or still none, or still
    // something that is not a regular file.
    struct stat st {};
    const bool found = impl_->ops.stat(file.target.c_str(), &st) == 0;
    const bool other = found && !S_ISREG(st.st_mode);
    const Stamp now = found && !other ? stampOf(st) : Stamp{};
    if (file.readError == 0 && now == file.stamp && other == (file.refusal == Refusal::kNotRegular))
      continue;
    impl_->load(file);
  }
}

std::string FileIniStore::problem() const {
  for (const auto& [path, file] : impl_->files) {
    if (!file.problem.empty()) return file.problem;
  }
  return {};
}

bool FileIniStore::unsaved(const std::string& path) const {
  const auto it = impl_->files.find(path);
  return it != impl_->files.end() && !it->second.unsaved.empty();
}

}  // namespace skyshot

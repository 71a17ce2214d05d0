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

/// True for the name of a temporary file that a save of `base` makes:
/// base.<digits and dots>.tmp
bool isTempName(std::string_view name, std::string_view base) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= base.size() + 1 + kSuffix.size()) return false;
  if (name.substr(0, base.size()) != base || name[base.size()] != '.') return false;
  if (name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
  const std::string_view middle =
      name.substr(base.size() + 1, name.size() - base.size() - 1 - kSuffix.size());
  for (char c : middle) {
    if ((c < '0' || c > '9') && c != '.') return false;
  }
  return true;
}

void splitPath(const std::string& path, std::string& dir, std::string& base) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    dir = ".";
    base = path;
  } else {
    dir = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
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
  bool brokenLink = false;     ///< path is a link that could not be resolved
  ini::Lines lines;            ///< what reads see: the file plus the unsaved writes
  ini::Document unsaved;       ///< written since the last save that succeeded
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

/// The player's one line about a save that cannot happen.
std::string noticeFor(const Failure& f) {
  std::string why;
  switch (f.refusal) {
    case Refusal::kUnreadable:
      why = "scores.ini cannot be read";
      break;
    case Refusal::kTooLarge:
      why = "scores.ini is too large to read whole";
      break;
    case Refusal::kReadOnly:
      why = "scores.ini is read-only";
      break;
    case Refusal::kBrokenLink:
      why = "scores.ini is a broken link";
      break;
    case Refusal::kNone:
      if (f.err == ENOSPC || f.err == EDQUOT) {
        why = "the disk is full";
      } else if (f.err == EROFS) {
        why = "the disk is read-only";
      } else if (f.err == EACCES || f.err == EPERM) {
        why = "no permission to write the save folder";
      } else if (std::string_view(f.step) == "create the directory") {
        why = "the save folder cannot be made";
      } else {
        why = std::string("a file error: ") + std::strerror(f.err);
      }
      break;
  }
  return "Progress cannot be saved (" + why + "); it is kept until you quit.";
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
  unsigned long long serial = 0;

  std::string subject;  ///< what the files hold, for the warning: "progress", "settings"

  Impl(FileOps& o, Warn w, std::string_view what) : ops(o), warn(std::move(w)), subject(what) {}

  CachedFile& cache(const std::string& path);
  int probe(const std::string& path, Stamp& stamp);
  int readText(const std::string& path, std::string& text, Stamp& stamp, bool& partial);
  void load(CachedFile& file);
  void removeLeftovers(const std::string& dir, const std::string& base);
  bool writeAll(int fd, std::string_view text);
  bool makeDirs(const std::string& dir);
  bool save(CachedFile& file, Failure& failure);
  void reportFailure(const CachedFile& file, const Failure& failure);
};

CachedFile& FileIniStore::Impl::cache(const std::string& path) {
  if (auto it = files.find(path); it != files.end()) return it->second;
  CachedFile& file = files[path];
  file.path = path;
  file.target = path;
  struct stat st {};
  if (ops.lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Saves write through to what the link points at, so the link stays a link.
    std::string resolved;
    if (ops.realPath(path.c_str(), resolved) == 0) {
      file.target = resolved;
    } else {
      file.brokenLink = true;
    }
  }
  splitPath(file.target, file.dir, file.base);
  removeLeftovers(file.dir, file.base);
  if (file.target != path) {
    std::string dir, base;
    splitPath(path, dir, base);
    removeLeftovers(dir, base);
  }
  load(file);
  return file;
}

// 0 with the file's stamp (empty when missing or not a regular file), or errno.
int FileIniStore::Impl::probe(const std::string& path, Stamp& stamp) {
  struct stat st {};
  stamp = Stamp{};
  if (ops.stat(path.c_str(), &st) != 0) return isMissing(errno) ? 0 : errno;
  if (S_ISREG(st.st_mode)) stamp = stampOf(st);
  return 0;
}

// Reads at most kMaxFileBytes of a regular file (a missing file, a directory,
// a FIFO or a device reads as empty); partial when there was more. 0 or errno.
int FileIniStore::Impl::readText(const std::string& path, std::string& text, Stamp& stamp,
                                 bool& partial) {
  text.clear();
  partial = false;
  if (const int err = probe(path, stamp); err != 0 || !stamp.exists) return err;
  // O_NONBLOCK: a FIFO swapped in after the stat must not hang the open.
  const int fd = ops.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) {
    const int err = errno;
    stamp = Stamp{};
    return isMissing(err) ? 0 : err;
  }
  struct stat st {};
  int err = 0;
  if (ops.fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    stamp = Stamp{};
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

void FileIniStore::Impl::load(CachedFile& file) {
  std::string text;
  Stamp stamp;
  bool partial = false;
  file.readError = file.brokenLink ? 0 : readText(file.target, text, stamp, partial);
  if (file.readError != 0) {
    // Keep what we had; a save reads again first.
    file.refusal = Refusal::kUnreadable;
    file.problem = noticeFor({file.refusal, "", file.readError});
    return;
  }
  file.stamp = stamp;
  file.lines = ini::Lines(text);
  for (const auto& [section, keys] : file.unsaved.sections) {
    for (const auto& [key, value] : keys) file.lines.set(section, key, value);
  }
  file.index();
  file.refusal = file.brokenLink                                   ? Refusal::kBrokenLink
                 : partial                                         ? Refusal::kTooLarge
                 : stamp.exists && (stamp.mode & S_IWUSR) == 0     ? Refusal::kReadOnly
                                                                   : Refusal::kNone;
  if (file.refusal != Refusal::kNone) {
    file.problem = noticeFor({file.refusal, "", 0});
  } else if (file.unsaved.sections.empty()) {
    file.problem.clear();
  }
}

void FileIniStore::Impl::removeLeftovers(const std::string& dir, const std::string& base) {
  std::vector<std::string> names;
  if (ops.listDir(dir.c_str(), names) != 0) return;
  for (const std::string& name : names) {
    if (isTempName(name, base)) ops.unlink((dir + "/" + name).c_str());
  }
}

bool FileIniStore::Impl::writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ops.write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool FileIniStore::Impl::makeDirs(const std::string& dir) {
  // Parents first; only the last result counts (a parent may exist but be
  // closed to us, which mkdir reports in more than one way).
  for (std::size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1)) {
    ops.mkdir(dir.substr(0, slash).c_str(), 0755);
  }
  return ops.mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

// Writes the whole text to a new file beside the target, flushes it, renames
// it over the target and flushes the directory. On failure before the rename
// the old file is untouched and the temporary file is gone. A file that was
// not read whole, that the user made read-only or that is a broken link is
// never written.
bool FileIniStore::Impl::save(CachedFile& file, Failure& failure) {
  if (file.refusal != Refusal::kNone) {
    load(file);  // perhaps it was mended meanwhile
    if (file.refusal != Refusal::kNone) {
      failure = {file.refusal, "", file.readError};
      return false;
    }
  }
  const auto fail = [&](const char* what, int err) {
    failure = {Refusal::kNone, what, err};
    return false;
  };
  const std::string& text = file.lines.text();
  const std::string temp = file.dir + "/" + file.base + "." + std::to_string(::getpid()) + "." +
                           std::to_string(serial++) + ".tmp";
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC;
  int fd = ops.open(temp.c_str(), kCreate, 0644);
  if (fd < 0 && errno == ENOENT) {
    if (!makeDirs(file.dir)) return fail("create the directory", errno);
    fd = ops.open(temp.c_str(), kCreate, 0644);
  }
  if (fd < 0) return fail("create a temporary file", errno);
  const auto abandon = [&](const char* what) {
    const int err = errno;
    if (fd >= 0) ops.close(fd);
    ops.unlink(temp.c_str());
    return fail(what, err);
  };
  if (!writeAll(fd, text)) return abandon("write the temporary file");
  if (ops.fsync(fd) != 0) return abandon("flush the temporary file");
  struct stat st {};
  if (ops.fstat(fd, &st) != 0) return abandon("inspect the temporary file");
  const mode_t keep = file.stamp.mode & 0777;
  if (file.stamp.exists && (st.st_mode & 0777) != keep) {
    // The new version keeps the permissions the file had.
    if (ops.fchmod(fd, keep) != 0) return abandon("set the temporary file's permissions");
    if (ops.fsync(fd) != 0) return abandon("flush the temporary file");
    st.st_mode = (st.st_mode & ~mode_t{0777}) | keep;
  }
  const int closed = ops.close(fd);
  fd = -1;
  if (closed != 0) return abandon("close the temporary file");
  if (ops.rename(temp.c_str(), file.target.c_str()) != 0) return abandon("replace the file");
  file.stamp = stampOf(st);  // the new version is in place from here on

  const int dirFd = ops.open(file.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dirFd < 0) return fail("open the directory", errno);
  const int synced = ops.fsync(dirFd);
  const int syncErr = errno;
  ops.close(dirFd);
  if (synced != 0 && syncErr != EINVAL) {  // EINVAL: the file system cannot flush directories
    return fail("flush the directory", syncErr);
  }
  return true;
}

void FileIniStore::Impl::reportFailure(const CachedFile& file, const Failure& failure) {
  if (warned) return;
  warned = true;
  warn("skyshot: cannot save " + subject + " to " + file.path + " (" + reasonFor(failure) +
       "). Nothing is lost for this run: it is kept in memory and saved again at the next " +
       "write; check that " + file.dir + " exists and is writable.");
}

FileIniStore::FileIniStore(std::string_view subject)
    : FileIniStore(
          posixFileOps(),
          [](std::string_view message) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
          },
          subject) {}

FileIniStore::FileIniStore(FileOps& ops, Warn warn, std::string_view subject)
    : impl_(std::make_unique<Impl>(ops, std::move(warn), subject)) {}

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
  ini::set(file.unsaved, section, key, text);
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
    file.unsaved.sections.clear();
    file.problem.clear();
  } else {
    file.problem = noticeFor(failure);
    impl_->reportFailure(file, failure);
  }
}

void FileIniStore::refresh() {
  if (impl_->isOpen) return;
  for (auto& [path, file] : impl_->files) {
    Stamp now;
    if (impl_->probe(file.target, now) == 0 && now == file.stamp && file.readError == 0) continue;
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
  return it != impl_->files.end() && !it->second.unsaved.sections.empty();
}

}  // namespace skyshot

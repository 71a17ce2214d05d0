// SPDX-License-Identifier: MIT
#include "backends/file/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

namespace skyshot {
namespace {

// Puts a new version of a file in place through a temporary file and a rename. replaceFile follows
// a link, checks what is there and picks the permissions, then hands over to writeOver, which does
// the disk work. Neither takes the folder's lock: a caller that shares the folder holds a
// FolderLock around them, and around removeLeftovers. Errors travel in errno, so it is copied
// before any cleanup call can change it.
bool isMissing(int err) {
  // ENOTDIR means that a parent in the path is not a folder, so nothing can exist below it.
  return err == ENOENT || err == ENOTDIR;
}

bool writeAll(FileOps& ops, int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ops.write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // Zero bytes taken from non-empty text would loop forever, and errno may be stale then, so one
    // is set for the caller to report.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    // A write may take only part: 10 of 25 bytes leaves 15 for the next round.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Temporary names differ between processes (the pid) and within one (a count).
std::atomic<unsigned long long> tempSerial{0};

}  // namespace

void splitPath(const std::string& path, std::string& dir, std::string& base) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    dir = ".";
    base = path;
  } else {
    // For "/a" the part before the slash is empty, hence the explicit "/"; "saves/p.ini" gives
    // "saves" and "p.ini".
    dir = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
}

int pathKind(FileOps& ops, const std::string& path, PathKind& kind) {
  struct stat st {};
  kind = PathKind::kMissing;
  // On any other error kind is still kMissing, so callers must test the result before they trust
  // kind.
  if (ops.stat(path.c_str(), &st) != 0) return isMissing(errno) ? 0 : errno;
  kind = S_ISREG(st.st_mode) ? PathKind::kRegular : PathKind::kOther;
  return 0;
}

bool saveTarget(FileOps& ops, const std::string& path, std::string& target) {
  target = path;
  struct stat st {};
  // A failed lstat, as for a file not yet made, also returns true with the path unchanged; the
  // caller's own stat then deals with it.
  if (ops.lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
  return ops.realPath(path.c_str(), target) == 0;
}

bool makeDirs(FileOps& ops, const std::string& dir) {
  // Parents first; only the last result counts (a parent may exist but be
  // closed to us, which mkdir reports in more than one way).
  for (std::size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1)) {
    ops.mkdir(dir.substr(0, slash).c_str(), 0755);
  }
  return ops.mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

bool isTempName(std::string_view name, std::string_view base) {
  constexpr std::string_view kSuffix = ".tmp";
  // Demands at least one character between the dots and keeps the indexing below in range. For
  // base "p.ini", "p.ini..tmp" (10 characters, 5 + 1 + 4) is refused, while "p.ini.7.0.tmp" passes
  // with the middle "7.0".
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

void removeLeftovers(FileOps& ops, const std::string& dir, const std::string& base) {
  std::vector<std::string> names;
  // Cleanup is best effort: a folder that cannot be listed, or a file that cannot be removed, does
  // not stop the save.
  if (ops.listDir(dir.c_str(), names) != 0) return;
  for (const std::string& name : names) {
    if (isTempName(name, base)) ops.unlink((dir + "/" + name).c_str());
  }
}

FolderLock::FolderLock(FileOps& ops, const std::string& dir, bool create) : ops_(ops) {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  fd_ = ops.open(dir.c_str(), kFlags, 0);
  // error_ stays 0 here, so only held() tells the caller that nothing was locked.
  if (fd_ < 0 && errno == ENOENT && !create) return;
  if (fd_ < 0 && errno == ENOENT) {
    if (!makeDirs(ops, dir)) {
      error_ = errno;
      return;
    }
    fd_ = ops.open(dir.c_str(), kFlags, 0);
  }
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  // About three seconds of polite waiting, then on without the lock. The
  // tries come often, so that a game that saves again and again cannot keep
  // the other one out for the whole wait.
  for (int tries = 0; tries < 1500; ++tries) {
    // Non-blocking, because a plain flock could wait forever on a hung game; 1500 tries 2 ms apart
    // bound the wait.
    if (ops.flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here
    ::usleep(2 * 1000);
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ops_.close(fd_);  // closing lets go of the lock
}

bool writeOver(FileOps& ops, const std::string& target, std::string_view text,
               std::optional<mode_t> mode, ReplaceFailure& failure, struct stat* written) {
  const auto fail = [&](const char* what, int err) {
    failure = {ReplaceFailure::Refusal::kNone, what, err};
    return false;
  };
  std::string dir, base;
  splitPath(target, dir, base);
  // The temporary file sits in the target's folder because rename cannot cross file systems.
  // Process 812's first save of "saves/p.ini" uses "saves/p.ini.812.0.tmp", a shape isTempName
  // recognises.
  const std::string temp = dir + "/" + base + "." + std::to_string(::getpid()) + "." +
                           std::to_string(tempSerial++) + ".tmp";
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC;
  int fd = ops.open(temp.c_str(), kCreate, 0644);
  if (fd < 0 && errno == ENOENT) {
    if (!makeDirs(ops, dir)) return fail("create the directory", errno);
    fd = ops.open(temp.c_str(), kCreate, 0644);
  }
  if (fd < 0) return fail("create a temporary file", errno);
  const auto abandon = [&](const char* what) {
    const int err = errno;
    if (fd >= 0) ops.close(fd);
    ops.unlink(temp.c_str());
    return fail(what, err);
  };
  if (!writeAll(ops, fd, text)) return abandon("write the temporary file");
  // The data must be on disk before the rename, or a crash could leave the new name pointing at an
  // empty or partial file.
  if (ops.fsync(fd) != 0) return abandon("flush the temporary file");
  struct stat st {};
  if (ops.fstat(fd, &st) != 0) return abandon("inspect the temporary file");
  // The umask may have trimmed the 0644 asked for at creation, and fchmod ignores it. If the file
  // came out 0644 and mode is 0600, the bits are changed and flushed again, and st is patched
  // because it was read before the change.
  if (mode && (st.st_mode & 0777) != (*mode & 0777)) {
    if (ops.fchmod(fd, *mode & 0777) != 0) return abandon("set the temporary file's permissions");
    if (ops.fsync(fd) != 0) return abandon("flush the temporary file");
    st.st_mode = (st.st_mode & ~mode_t{0777}) | (*mode & 0777);
  }
  const int closed = ops.close(fd);
  // Cleared before the check, so that abandon does not close the descriptor twice.
  fd = -1;
  if (closed != 0) return abandon("close the temporary file");
  if (ops.rename(temp.c_str(), target.c_str()) != 0) return abandon("replace the file");
  // Filled in before the directory flush: if that flush fails, the function returns false although
  // the new file is already in place.
  if (written != nullptr) *written = st;  // the new version is in place from here on

  const int dirFd = ops.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dirFd < 0) return fail("open the directory", errno);
  const int synced = ops.fsync(dirFd);
  const int syncErr = errno;
  ops.close(dirFd);
  if (synced != 0 && syncErr != EINVAL) {  // EINVAL: the file system cannot flush directories
    return fail("flush the directory", syncErr);
  }
  return true;
}

bool replaceFile(FileOps& ops, const std::string& path, std::string_view text,
                 ReplaceFailure& failure) {
  std::string target;
  if (!saveTarget(ops, path, target)) {
    failure = {ReplaceFailure::Refusal::kBrokenLink, "follow the link", ENOENT};
    return false;
  }
  struct stat st {};
  std::optional<mode_t> mode;
  if (ops.stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      failure = {ReplaceFailure::Refusal::kNotRegular, "replace the file", EINVAL};
      return false;
    }
    mode = st.st_mode & 0777;
  } else if (!isMissing(errno)) {
    failure = {ReplaceFailure::Refusal::kNone, "inspect the file", errno};
    return false;
  }
  return writeOver(ops, target, text, mode, failure);
}

}  // namespace skyshot

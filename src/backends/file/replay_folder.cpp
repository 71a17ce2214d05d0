// SPDX-License-Identifier: MIT
#include "backends/file/replay_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "backends/file/replace_file.h"

namespace skyshot {

ReplayFolder::ReplayFolder(std::string saveDir, FileOps& ops)
    : dir_(std::move(saveDir) + "/replays"), ops_(ops) {}

std::string ReplayFolder::where(int level) const {
  return dir_ + "/lvl" + std::to_string(level) + ".replay";
}

std::optional<std::string> ReplayFolder::read(int level) {
  const std::string path = where(level);
  PathKind kind = PathKind::kMissing;
  if (pathKind(ops_, path, kind) != 0 || kind != PathKind::kRegular) return std::nullopt;
  const int fd = ops_.open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string bytes;
  char buf[8192];
  bool ours = ops_.fstat(fd, &st) == 0 && S_ISREG(st.st_mode);  // still what was looked at
  while (ours) {
    const ssize_t n = ops_.read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    ours = n > 0 && bytes.size() + static_cast<size_t>(n) <= kMaxBytes;
    if (ours) bytes.append(buf, static_cast<size_t>(n));
  }
  ops_.close(fd);
  if (!ours) return std::string();  // there, but no replay of ours: it reads as damaged
  return bytes;
}

bool readReplayFile(const std::string& path, std::string& bytes, std::string& problem) {
  FileOps& ops = posixFileOps();
  PathKind kind = PathKind::kMissing;
  if (pathKind(ops, path, kind) != 0 || kind == PathKind::kMissing) {
    problem = "cannot be read";
    return false;
  }
  if (kind != PathKind::kRegular) {
    problem = "is not a file";
    return false;
  }
  const int fd = ops.open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) {
    problem = "cannot be read";
    return false;
  }
  bytes.clear();
  char buf[8192];
  for (;;) {
    const ssize_t n = ops.read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = "cannot be read";
    if (n > 0 && bytes.size() + static_cast<size_t>(n) > ReplayFolder::kMaxBytes)
      problem = "is far too big to be a Skyshot replay";
    if (n <= 0 || !problem.empty()) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ops.close(fd);
  return problem.empty();
}

bool ReplayFolder::write(int level, std::string_view bytes) {
  const std::string path = where(level);
  // With the folder locked, as progress saves are: two games that keep a run
  // of one level at once take turns, and neither takes the other's temporary
  // file for a leftover.
  const FolderLock lock(ops_, dir_);
  if (lock.held()) removeLeftovers(ops_, dir_, "lvl" + std::to_string(level) + ".replay");
  ReplaceFailure failure;
  return replaceFile(ops_, path, bytes, failure);
}

}  // namespace skyshot

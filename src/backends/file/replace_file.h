// SPDX-License-Identifier: MIT
// Replacing a file whole, safely: the new text goes to a temporary file beside
// the target, is flushed, renamed over the target, and the directory is
// flushed, so a crash at any moment leaves the old file or the new one, never
// a torn mix. Only a regular file is ever replaced: a path that leads (through
// any chain of symbolic links) to a directory, a FIFO, a device or a socket is
// refused and left alone, and so is a link that leads nowhere.
//
// The progress and settings files use it through FileIniStore; other files of
// the save folder (replays) call replaceFile() directly.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "backends/file/file_ops.h"

namespace skyshot {

/// Why a file was not replaced: the step that failed and its errno, or a refusal.
struct ReplaceFailure {
  enum class Refusal {
    kNone,
    kNotRegular,  ///< the path leads to a directory, FIFO, device or socket
    kBrokenLink,  ///< the path is a symbolic link that leads nowhere
  };
  Refusal refusal = Refusal::kNone;
  const char* step = "";  ///< what could not be done ("write the temporary file")
  int err = 0;            ///< errno of that step
};

/// The folder and the name of a path ("." for a bare name, "/" for one at the root).
void splitPath(const std::string& path, std::string& dir, std::string& base);

/// What a path leads to, links followed.
enum class PathKind { kMissing, kRegular, kOther };

/// What path leads to, every link followed (a missing file or one under a
/// missing folder is kMissing); 0, or errno when that cannot be told.
int pathKind(FileOps& ops, const std::string& path, PathKind& kind);

/// Where a save of path really goes: path itself, or what its chain of
/// symbolic links leads to. False when path is a link that leads nowhere.
bool saveTarget(FileOps& ops, const std::string& path, std::string& target);

/// Creates dir and its missing parents (mode 0755). True when it exists.
bool makeDirs(FileOps& ops, const std::string& dir);

/// Removes the temporary files a replace of dir/base that was killed midway
/// left behind (base.<digits and dots>.tmp); other files stay. Call it only
/// while holding the folder's lock: another game's replace in progress holds
/// the lock too, so its temporary file is never taken for a leftover.
void removeLeftovers(FileOps& ops, const std::string& dir, const std::string& base);

/// True for the name of a temporary file that a replace of `base` makes.
bool isTempName(std::string_view name, std::string_view base);

/// Holds an advisory lock on a folder for as long as it lives, so that two
/// games saving into one folder take turns: each reads, merges and replaces
/// while the other waits. A lock that cannot be had within a second or two (a
/// game hung while holding it, a file system without locks) is gone without:
/// saving matters more than taking turns.
class FolderLock {
 public:
  /// Locks dir, creating it (and its parents) when missing unless `create`
  /// is false (a missing folder is then left missing and not locked).
  FolderLock(FileOps& ops, const std::string& dir, bool create = true);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  /// 0 when the folder is there (locked or not), else errno of making or opening it.
  int error() const { return error_; }
  /// True when this game holds the lock (not when it went on without it).
  bool held() const { return held_; }

 private:
  FileOps& ops_;
  int fd_ = -1;
  int error_ = 0;
  bool held_ = false;
};

/// Writes text over target, which is a regular file or missing and no link
/// (the caller has checked): temporary file beside it, flush, rename, flush of
/// the directory. The new file gets `mode` (the old file's permissions, say),
/// else 0644 less the umask. On a failure before the rename the old file is
/// untouched and no temporary file is left. Missing folders are created.
/// `written`, when given, receives the new file's status.
bool writeOver(FileOps& ops, const std::string& target, std::string_view text,
               std::optional<mode_t> mode, ReplaceFailure& failure,
               struct stat* written = nullptr);

/// Replaces the file at path with text, whole and durably. A link is followed
/// to its target (the link stays a link); a target that is not a regular file
/// and a link that leads nowhere are refused and nothing is written. An
/// existing file keeps its permissions. True when the new text is in place.
bool replaceFile(FileOps& ops, const std::string& path, std::string_view text,
                 ReplaceFailure& failure);

}  // namespace skyshot

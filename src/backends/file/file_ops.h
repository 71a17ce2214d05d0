// SPDX-License-Identifier: MIT
// The few POSIX file calls the file store makes, behind an interface so that a
// test can make any one of them fail (disk full, I/O error, no permission).
// Every call behaves like its POSIX namesake: -1 with errno set on failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace skyshot {

class FileOps {
 public:
  virtual ~FileOps() = default;
  /// open(2).
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  /// close(2).
  virtual int close(int fd) = 0;
  /// read(2).
  virtual ssize_t read(int fd, void* buf, std::size_t n) = 0;
  /// write(2).
  virtual ssize_t write(int fd, const void* buf, std::size_t n) = 0;
  /// fsync(2).
  virtual int fsync(int fd) = 0;
  /// fstat(2).
  virtual int fstat(int fd, struct stat* st) = 0;
  /// stat(2) (follows symbolic links).
  virtual int stat(const char* path, struct stat* st) = 0;
  /// lstat(2) (does not follow symbolic links).
  virtual int lstat(const char* path, struct stat* st) = 0;
  /// realpath(3): the absolute path with every link resolved, or -1.
  virtual int realPath(const char* path, std::string& resolved) = 0;
  /// fchmod(2).
  virtual int fchmod(int fd, mode_t mode) = 0;
  /// rename(2).
  virtual int rename(const char* from, const char* to) = 0;
  /// unlink(2).
  virtual int unlink(const char* path) = 0;
  /// mkdir(2).
  virtual int mkdir(const char* path, mode_t mode) = 0;
  /// flock(2).
  virtual int flock(int fd, int operation) = 0;
  /// The names in a directory (without "." and ".."): opendir/readdir/closedir.
  virtual int listDir(const char* path, std::vector<std::string>& names) = 0;
};

/// The real calls.
FileOps& posixFileOps();

}  // namespace skyshot

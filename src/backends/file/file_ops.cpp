// SPDX-License-Identifier: MIT
#include "backends/file/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace skyshot {
namespace {

// Passes each file call on to the operating system, leaving the result and errno for the caller to
// act on. Most methods forward their arguments unchanged; realPath and listDir also turn C-owned
// memory and a directory stream into C++ strings. The object has no fields, so posixFileOps can
// hand the same one to every caller.
class PosixFileOps final : public FileOps {
 public:
  int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
  int close(int fd) override { return ::close(fd); }
  ssize_t read(int fd, void* buf, std::size_t n) override { return ::read(fd, buf, n); }
  ssize_t write(int fd, const void* buf, std::size_t n) override { return ::write(fd, buf, n); }
  int fsync(int fd) override { return ::fsync(fd); }
  int fstat(int fd, struct stat* st) override { return ::fstat(fd, st); }
  int stat(const char* path, struct stat* st) override { return ::stat(path, st); }
  int lstat(const char* path, struct stat* st) override { return ::lstat(path, st); }
  int realPath(const char* path, std::string& resolved) override {
    // Given a null buffer, realpath allocates the result itself, so it is copied and then freed
    // here; on failure resolved keeps its old value.
    char* r = ::realpath(path, nullptr);
    if (r == nullptr) return -1;
    resolved = r;
    std::free(r);
    return 0;
  }
  int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int rename(const char* from, const char* to) override { return ::rename(from, to); }
  int unlink(const char* path) override { return ::unlink(path); }
  int mkdir(const char* path, mode_t mode) override { return ::mkdir(path, mode); }
  int flock(int fd, int operation) override { return ::flock(fd, operation); }
  int listDir(const char* path, std::vector<std::string>& names) override {
    DIR* dir = ::opendir(path);
    if (dir == nullptr) return -1;
    while (const dirent* entry = ::readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        // Names are appended, so whatever the caller's vector already held stays in front of them.
        names.emplace_back(entry->d_name);
      }
    }
    ::closedir(dir);
    return 0;
  }
};

}  // namespace

FileOps& posixFileOps() {
  // Built on the first call and kept until the program ends, so references to it stay valid in
  // long-lived stores.
  static PosixFileOps ops;
  return ops;
}

}  // namespace skyshot

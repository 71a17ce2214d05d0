// The progress file on disk: an INI store that keeps the file's contents in
// memory (reads cost no I/O) and writes through on close, atomically and
// durably: temp file in the same directory, fsync, rename, fsync of the dir.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services.h"

namespace skyshot {

class FileIniStore final : public IniStore {
 public:
  FileIniStore();
  ~FileIniStore() override;

  /// Opens the file at path (a missing file reads as empty). Opening the file
  /// that is already cached costs nothing.
  void open(const std::string& path) override;
  /// The number stored under section/key, or fallback when the key is missing
  /// or its text is not a whole number.
  long long read(std::string_view section, std::string_view key, long long fallback) override;
  /// Sets section/key to value; saved on close().
  void write(std::string_view section, std::string_view key, long long value) override;
  /// Saves what was written since open() (if anything) before it returns.
  void close() override;
  /// Drops the cache when the file on disk changed since it was read.
  void refresh() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace skyshot

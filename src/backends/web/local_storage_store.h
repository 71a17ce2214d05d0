// The progress file in the browser: each path is one localStorage item holding
// the file's INI text, written whole when an access that wrote is closed, so a
// write is saved by the time close() returns. When storage is blocked (private
// mode, storage turned off) or full, the game goes on with the file kept in
// memory for the session, and the page says so once.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backends/ini_codec.h"
#include "engine/services.h"

namespace skyshot {

class LocalStorageIniStore final : public IniStore {
 public:
  /// Items are stored under `prefix` + path.
  explicit LocalStorageIniStore(std::string prefix = "") : prefix_(std::move(prefix)) {}

  /// Starts an access to path; its text is read from storage the first time
  /// and after refresh().
  void open(const std::string& path) override;
  /// The whole number under section/key of the open path, or fallback.
  long long read(std::string_view section, std::string_view key, long long fallback) override;
  /// Sets section/key of the open path to value.
  void write(std::string_view section, std::string_view key, long long value) override;
  /// Ends the access; one that wrote stores the file's whole text: what storage
  /// holds now (another tab may have written) with this access's keys set.
  void close() override;
  /// Reads every file from storage again at its next open (another tab may
  /// have changed it), except files that only live in memory.
  void refresh() override;

  /// True once storage has refused a read or a write: progress is kept for
  /// this session only.
  bool sessionOnly() const { return sessionOnly_; }

 private:
  struct File {
    ini::Document doc;
    bool loaded = false;      // doc holds what storage held (or the session's copy)
    bool memoryOnly = false;  // storage refused it: the copy here is the only one
  };
  void fallBackToMemory(File& file);

  std::string prefix_;
  std::map<std::string, File, std::less<>> files_;
  File* open_ = nullptr;
  std::string openPath_;
  struct Write {
    std::string section, key, value;
  };
  std::vector<Write> writes_;  // of the open access
  bool sessionOnly_ = false;
};

}  // namespace skyshot

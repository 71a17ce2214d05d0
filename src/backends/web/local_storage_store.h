// SPDX-License-Identifier: MIT
// The progress file in the browser: each path is one localStorage item holding
// the file's INI text, written whole when an access that wrote is closed, so a
// write is saved by the time close() returns. Only the lines of the keys
// written change (comments and keys the game does not know stay).
//
// When storage is blocked (private mode, storage turned off) or full, the game
// goes on with what was written kept in memory, and the page says which of the
// two happened. Every later write tries storage again, with everything not yet
// stored: once there is room (or storage is allowed again) all of it is saved
// and the page says so.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backends/ini_codec.h"
#include "backends/web/web_host.h"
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
  /// holds now (another tab may have written) with every key not yet stored set.
  void close() override;
  /// Reads every file from storage again at its next open (another tab may
  /// have changed it); keys not yet stored stay on top.
  void refresh() override;
  /// Empty while progress is stored; else why it is kept for this session only.
  std::string problem() const override;

  /// True while storage refuses progress: it is kept for this session only.
  bool sessionOnly() const { return trouble_ != webhost::StorageTrouble::kNone; }

 private:
  struct File {
    ini::Lines lines;        // what reads see: storage's text plus the unsaved keys
    // Written but not stored yet, in the order written (so new keys land in
    // the stored text in that order, as they do in a progress file).
    struct Unsaved {
      std::string section, key, value;
    };
    std::vector<Unsaved> unsaved;
    bool loaded = false;     // lines holds what storage held (or the session's copy)
  };
  bool load(File& file, const std::string& key);
  void tell(webhost::StorageTrouble trouble);

  std::string prefix_;
  std::map<std::string, File, std::less<>> files_;
  File* open_ = nullptr;
  std::string openPath_;
  bool wrote_ = false;  // the open access wrote
  webhost::StorageTrouble trouble_ = webhost::StorageTrouble::kNone;
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// An INI store kept in memory only: for tests, and where no file can be kept
// (the web build without storage). It counts saves and misuses so tests can
// check how the game accesses it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "backends/ini_codec.h"
#include "engine/services.h"

namespace skyshot {

class MemoryIniStore final : public IniStore {
 public:
  /// Starts an access to path (a path never written reads as empty).
  void open(const std::string& path) override;
  /// The number under section/key of the open path, or fallback.
  long long read(std::string_view section, std::string_view key, long long fallback) override;
  /// Sets section/key of the open path to value.
  void write(std::string_view section, std::string_view key, long long value) override;
  /// Ends the access; counts a save when it wrote anything.
  void close() override;

  /// Accesses that wrote (what a file store would have saved).
  int saves() const { return saves_; }
  /// Calls out of order: open while open, read, write or close while closed.
  int misuses() const { return misuses_; }
  /// True between open() and close().
  bool isOpen() const { return open_ != nullptr; }
  /// The file text a file store would hold for path.
  std::string text(const std::string& path) const;
  /// Replaces what path holds with the values of INI text.
  void load(const std::string& path, std::string_view text);
  /// Sets what problem() says (for a game that can keep progress nowhere else).
  void setProblem(std::string text) { problem_ = std::move(text); }
  /// What setProblem() set: empty unless progress can be kept nowhere else.
  std::string problem() const override { return problem_; }

 private:
  std::map<std::string, ini::Document, std::less<>> files_;
  ini::Document* open_ = nullptr;
  bool wrote_ = false;
  int saves_ = 0;
  int misuses_ = 0;
  std::string problem_;
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// Where the best runs are kept: a file's bytes per level, each replaced as a
// whole (the desktop's replays/ folder of the save directory, the browser's
// storage, or memory).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skyshot {

class ReplayShelf {
 public:
  virtual ~ReplayShelf() = default;
  /// The bytes kept for level n, nullopt when there are none (or they cannot be read).
  virtual std::optional<std::string> read(int level) = 0;
  /// Replaces what level n keeps with these bytes, whole or not at all; false
  /// when it could not.
  virtual bool write(int level, std::string_view bytes) = 0;
  /// Where level n's run is kept, to name it in a notice.
  virtual std::string where(int level) const = 0;
};

/// A shelf in memory: for watching, tests, and a page without storage.
class MemoryReplayShelf final : public ReplayShelf {
 public:
  std::optional<std::string> read(int level) override {
    if (level < 0 || level >= kLevels || !held_[level]) return std::nullopt;
    return bytes_[level];
  }
  bool write(int level, std::string_view bytes) override {
    if (level < 0 || level >= kLevels) return false;
    bytes_[level] = std::string(bytes);
    held_[level] = true;
    ++writes_;
    return true;
  }
  std::string where(int level) const override { return "replay " + std::to_string(level); }
  /// Writes so far.
  int writes() const { return writes_; }

 private:
  static constexpr int kLevels = 64;
  std::string bytes_[kLevels];
  bool held_[kLevels] = {};
  int writes_ = 0;
};

}  // namespace skyshot

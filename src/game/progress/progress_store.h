// SPDX-License-Identifier: MIT
// The game's only way to the progress file: short accesses that open the file,
// read one key or write one or two in section "Scores", and close it again.
#pragma once

#include <string>
#include <string_view>

#include "engine/services.h"

namespace skyshot {

class ProgressStore {
 public:
  /// The file's section.
  static constexpr std::string_view kSection = "Scores";
  /// The file's name inside the save directory.
  static constexpr std::string_view kFileName = "scores.ini";

  /// Accesses saveDir + "/scores.ini" through store; every access is traced.
  ProgressStore(IniStore& store, Trace& trace, std::string saveDir);

  /// Read access: the stored number of key, or 0 when the key or the file is missing.
  long long read(std::string_view key);
  /// The stored number of key as read() gives it, but not traced: for what the
  /// apps show beside the game (the game itself never peeks).
  long long peek(std::string_view key) const;
  /// Write access of one key.
  void write(std::string_view key, long long value);
  /// Write access of two keys, in this order.
  void write(std::string_view key1, long long value1, std::string_view key2, long long value2);
  /// Lets the store pick up a file changed on disk (at every room start).
  void refresh();

  /// The progress file's path.
  const std::string& path() const { return path_; }

 private:
  IniStore& store_;
  Trace& trace_;
  std::string path_;
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The replays/ folder of the save directory: level N's best run is
// replays/lvlN.replay. Only regular files are read and replaced (a link is
// followed to one, as for the progress file); a file is replaced as a whole
// by replaceFile(), so a save killed midway leaves the old run or the new
// one, never half of one.
#pragma once

#include <string>

#include "backends/file/file_ops.h"
#include "engine/replay_shelf.h"

namespace skyshot {

class ReplayFolder final : public ReplayShelf {
 public:
  /// The most of a file that is read: a larger one is no replay of ours.
  static constexpr size_t kMaxBytes = size_t{1} << 22;

  /// The folder `replays` in saveDir, through these file calls (which must outlive it).
  explicit ReplayFolder(std::string saveDir, FileOps& ops = posixFileOps());

  std::optional<std::string> read(int level) override;
  bool write(int level, std::string_view bytes) override;
  std::string where(int level) const override;

 private:
  std::string dir_;
  FileOps& ops_;
};

/// Reads a replay file someone gives (--verify, --replay): a regular file of
/// at most ReplayFolder::kMaxBytes. False with what is wrong ("cannot be
/// read", "is not a file"), for the caller to say after the path.
bool readReplayFile(const std::string& path, std::string& bytes, std::string& problem);

}  // namespace skyshot

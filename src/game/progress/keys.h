// SPDX-License-Identifier: MIT
// Names of the keys in the progress file: the one place they are built.
// The level select's game-wide variables lvl_lock and star carry the same
// names as the keys they mirror.
#pragma once

#include <string>

namespace skyshot {

/// "star<n>", n from 1 to 48: star n (level (n + 2) / 3) has been earned.
inline std::string starKey(int n) {
  return "star" + std::to_string(n);
}
/// "lvl<level>_lock", level from 2 to 16: the level is open.
inline std::string lockKey(int level) {
  return "lvl" + std::to_string(level) + "_lock";
}
/// "lvl<level>_score", level from 1 to 16: the level's best final score.
inline std::string bestScoreKey(int level) {
  return "lvl" + std::to_string(level) + "_score";
}

}  // namespace skyshot

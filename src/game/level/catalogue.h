// SPDX-License-Identifier: MIT
// The sixteen levels: where and when each plays, the objects that run it, its
// time and ammunition, its three score thresholds, the flyers it sends and
// its progress keys.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/flyers/flyer_table.h"
#include "game/progress/keys.h"

namespace skyshot {

/// How many levels there are.
inline constexpr int kLevelCount = 16;

struct LevelRecord {
  int number;                  ///< 1 .. 16
  std::string_view room;       ///< lvl1 .. lvl16
  std::string_view select;     ///< its level select room: mountains, tropics, sity, desert
  std::string_view timeOfDay;  ///< day, night, sunset, dawn
  std::string_view button;     ///< the level select button that starts it
  std::string_view clock;      ///< the level clock object
  std::string_view gun;        ///< the gun object
  int time;                    ///< clock ticks at the start of play
  int ammunition;              ///< shots at the start of play
  int t1, t2, t3;              ///< one-, two- and three-star thresholds
  /// The spawners it places, by the flock each sends; Empty fills the rest.
  std::array<Flock, 4> sends;
  /// The flyer objects it sends, each from the spawners of its flock: a
  /// spawner keeps the countdowns of these rows of its timetable and leaves
  /// the others unarmed.
  std::span<const std::string_view> flyers;
  bool crates;  ///< a crate spawner above the screen
  /// Slow-time tokens: the frames of play after which each drifts in at the
  /// top of the screen (0: no token).
  std::array<int, 2> tokens;

  int location() const { return (number - 1) / 4 + 1; }  ///< 1 mountains .. 4 desert
  int column() const { return (number - 1) % 4 + 1; }    ///< 1 day .. 4 dawn
  /// Star key of star i (1..3): star(3N-2) .. star(3N).
  std::string starKey(int i) const { return skyshot::starKey(3 * number - 3 + i); }
  /// The lock key a win writes (the next level's); empty for level 16.
  std::string unlockKey() const { return number < 16 ? skyshot::lockKey(number + 1) : std::string(); }
  /// This level's own lock key (none for level 1).
  std::string lockKey() const { return number > 1 ? skyshot::lockKey(number) : std::string(); }
  std::string bestScoreKey() const { return skyshot::bestScoreKey(number); }
};

/// The catalogue, levels 1 .. 16 at indices 0 .. 15.
const std::array<LevelRecord, kLevelCount>& levels();
/// Level n (1 .. 16).
const LevelRecord& level(int n);
/// The level whose room this is, or nullptr.
const LevelRecord* levelOfRoom(std::string_view room);

}  // namespace skyshot

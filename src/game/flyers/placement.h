// What each level room holds of the flyers subsystem: one row per level.
#pragma once

#include <array>
#include <span>

namespace skyshot {

class Rooms;

/// The flyer pieces of one level room.
struct LevelFlyers {
  int level;         ///< 1 .. 16
  int birdSpawners;  ///< each runs its own full timetable
  int planeSpawners;
  bool crates;  ///< a crate spawner above the screen
  /// Slow-time tokens: the frames of play after which each drifts in at the
  /// top of the screen (0: no token).
  std::array<int, 2> tokens;
};

/// The sixteen rows, level 1 first.
std::span<const LevelFlyers> levelFlyers();

/// Where the crate spawner stands: above the visible screen, so crates drift in.
inline constexpr double kCrateSpawnX = 480;
inline constexpr double kCrateSpawnY = -40;

/// Places spawners, the crate spawner, all four banners and the tokens.
void placeFlyers(Rooms& rooms);

}  // namespace skyshot

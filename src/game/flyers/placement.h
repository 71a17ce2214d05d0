// SPDX-License-Identifier: MIT
// What each level room holds of the flyers subsystem, as its row of the level
// table says (LevelRecord::sends, crates, tokens).
#pragma once

namespace skyshot {

class Rooms;

/// Where the crate spawner stands: above the visible screen, so crates drift in.
inline constexpr double kCrateSpawnX = 480;
inline constexpr double kCrateSpawnY = -40;

/// Places the spawners, the crate spawner, all four banners and the tokens.
void placeFlyers(Rooms& rooms);

}  // namespace skyshot

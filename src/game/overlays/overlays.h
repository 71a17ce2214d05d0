// SPDX-License-Identifier: MIT
// The level overlays: the win and lose panels that the judgement brings up,
// and the pause overlay behind the pause button.
#pragma once

#include <string_view>

namespace skyshot {

class Registry;
class Rooms;

/// Registers the panel pieces, the score labels, the pause button and the
/// pause overlay's pieces.
void addOverlays(Registry& registry, const Rooms& rooms);

/// Places the first pause button and every end panel piece in a level room.
void placeLevelOverlays(Rooms& rooms, std::string_view room);

/// Where every pause button stands: the top right corner.
inline constexpr double kPauseButtonX = 896, kPauseButtonY = 64;

/// Where the panel pieces start: below the 540-pixel screen by more than any
/// piece is tall. They fall only downwards, so they never cross the screen.
inline constexpr double kPanelPieceStartY = 1000;

}  // namespace skyshot

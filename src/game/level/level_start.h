// SPDX-License-Identifier: MIT
// The start of every level room: the rectangle ad and the loading countdown
// run while the rest of the room stands frozen, then the start button wakes it.
#pragma once

namespace skyshot {

class Registry;

/// Registers `o_MRect`, `o_mini_taimer` and `o_btn_start`.
void addLevelStart(Registry& registry);

/// Where the start button stands: the middle of the room.
inline constexpr double kStartButtonX = 480, kStartButtonY = 300;

}  // namespace skyshot

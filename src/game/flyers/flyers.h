// SPDX-License-Identifier: MIT
// Flyers and pickups: the fourteen birds and planes, what their kills leave,
// the spawners, the ammo crate and slow-time token, the kill streak banners,
// and what each level room holds of them.
#pragma once

namespace skyshot {

class Registry;
class Rooms;

/// Registers every flyer, spawner, pickup and banner object and places them
/// in the sixteen level rooms.
void addFlyers(Registry& registry, Rooms& rooms);

}  // namespace skyshot

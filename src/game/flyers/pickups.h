// SPDX-License-Identifier: MIT
// The pickups that drift down through a level and are shot like flyers: the
// ammo crate and the slow-time token, and the crate spawner.
#pragma once

#include <span>
#include <string_view>

#include "engine/services.h"
#include "engine/globals.h"

namespace skyshot {

class Registry;

/// One pickup object.
struct PickupKind {
  std::string_view object;
  Number ammo;  ///< added to SHOOTER by a tap, before the hit points are taken
  Rgb flashTint;
};

/// The ammo crate and the slow-time token.
std::span<const PickupKind> pickupKinds();

inline constexpr std::string_view kCrateSpawner = "o_bonus";
inline constexpr std::string_view kCrate = "o_am";
inline constexpr std::string_view kSlowTimeToken = "o_slow_time";
/// A crate every this many active frames.
inline constexpr int kCratePeriod = 570;
/// Crates appear at a random x from 0 to this (then held to kPickupLeft .. kPickupRight).
inline constexpr int kCrateXMax = 800;
inline constexpr double kPickupLeft = 150;
inline constexpr double kPickupRight = 800;
/// A pickup is gone once its y passes this.
inline constexpr double kPickupGoneBelow = 750;
/// Fall speed, pixels per frame.
inline constexpr Number kPickupFallSpeed = 2;

/// Registers o_am, o_slow_time and the crate spawner o_bonus.
void addPickups(Registry& registry);

}  // namespace skyshot

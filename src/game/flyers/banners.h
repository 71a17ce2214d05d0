// SPDX-License-Identifier: MIT
// The kill streak banners: "Double Kill" to "Ultra Kill", shown while the
// streak counter Double equals their number, and the ones that clear it.
#pragma once

#include <span>
#include <string_view>

#include "engine/services.h"
#include "engine/globals.h"

namespace skyshot {

class Registry;

/// One banner object.
struct BannerKind {
  std::string_view object;
  Number number;  ///< the count it announces
  std::string_view text;
  Rgb color;
};

/// The four banners, numbers 2 to 5.
std::span<const BannerKind> bannerKinds();

/// Each banner checks the counter on countdown 5, every 45 active frames.
inline constexpr int kBannerCountdown = 5;
inline constexpr int kBannerPeriod = 45;
/// A count above this is cleared at once.
inline constexpr Number kStreakMax = 5;
/// Where a banner's text has its top-left corner.
inline constexpr double kBannerX = 480;
inline constexpr double kBannerY = 270;

/// Registers the four banners (they draw themselves).
void addBanners(Registry& registry);

}  // namespace skyshot

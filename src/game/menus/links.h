// SPDX-License-Identifier: MIT
// The web pages the main menu opens: five link buttons and the 24 ad tiles,
// each an instant button that opens its full address in a new window; and the
// ad controller that keeps one pair of tiles on the menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skyshot {

class Registry;
class World;

/// Where the pages live; fixed when the game is built.
struct WebSettings {
  std::string_view siteHost;   ///< scheme and host of the maker's own page
  std::string_view adsHost;    ///< scheme and host of the more-games and ad pages
  std::string_view facebook;   ///< full address of the maker's Facebook page
  std::string_view twitter;    ///< full address of the maker's Twitter profile
  std::string_view storeHost;  ///< scheme and host of the app store
  std::string_view package;    ///< the game's package identifier in the store
};

/// The settings this build was configured with.
const WebSettings& buildWebSettings();

/// One object that opens a page, with the full address it opens.
struct WebLink {
  std::string object;
  std::string address;
};

/// The five link buttons and the tiles o01 .. o24, in that order.
std::vector<WebLink> webLinks(const WebSettings& settings);

/// Asks the browser to open the address in a new window, but only a safe
/// http or https address; false when it was refused.
bool openPage(World& w, std::string_view address);

/// Tiles in the two groups the ad controller picks from.
inline constexpr int kTileGroupA = 16;  ///< o01 .. o16
inline constexpr int kTileGroupB = 8;   ///< o17 .. o24
/// Where the ad controller puts its tiles.
inline constexpr double kTileX = 832, kTileY = 160;

/// The name of ad tile n (1 .. 24): o01 .. o24.
std::string tileName(int n);

/// Registers the link buttons, the tiles and o_adv_controller.
void addLinks(Registry& registry, const WebSettings& settings);

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "game/menus/links.h"

#include <array>
#include <cstdio>
#include <memory>

#include "build_settings.h"
#include "engine/services.h"
#include "game/buttons.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace skyshot {

namespace {

/// A link button or an ad tile: opens its page and clicks on every press,
/// with no pressed look.
class PageButton final : public InstantButton {
 public:
  // Shares ownership of the address with the factory that made it, so every button of one kind
  // reads the same string.
  explicit PageButton(std::shared_ptr<const std::string> address)
      : InstantButton(false), address_(std::move(address)) {}

 protected:
  // The result is dropped: a refused address opens nothing and the press reports no error.
  void action(World& w) override { openPage(w, *address_); }

 private:
  std::shared_ptr<const std::string> address_;
};

/// Keeps one tile of group A and one of group B at the tile spot, a fresh
/// pair every frame. Only the pair it placed itself is removed, frozen or not.
class AdController final : public Instance {
 public:
  /// The tiles o01 .. o24 at indices 0 .. 23.
  using Tiles = std::array<const Kind*, kTileGroupA + kTileGroupB>;
  explicit AdController(const Tiles& tiles) : tiles_(tiles) {}

  void step(World& w) override {
    // The old pair must go before the handles are overwritten below, or nothing here could name
    // those tiles again and they would pile up frame after frame.
    w.remove(first_);
    w.remove(second_);
    // Tile numbers count from 1 and group B follows group A: a draw of 0 gives o01 here and o17
    // below, while draws of 15 and 7 give o16 and o24.
    first_ = w.create(tile(1 + w.random(kTileGroupA - 1)), kTileX, kTileY).handle();
    second_ = w.create(tile(kTileGroupA + 1 + w.random(kTileGroupB - 1)), kTileX, kTileY).handle();
  }

 private:
  const Kind& tile(int n) const { return *tiles_[static_cast<size_t>(n - 1)]; }
  // Only a reference: the array belongs to the factory in addLinks, which has to outlive the
  // controller.
  const Tiles& tiles_;
  Handle first_, second_;
};

}  // namespace

const WebSettings& buildWebSettings() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const WebSettings settings{SKYSHOT_WEB_HOST,    SKYSHOT_ADS_HOST,   SKYSHOT_FACEBOOK_URL,
                                    SKYSHOT_TWITTER_URL, SKYSHOT_STORE_HOST, SKYSHOT_STORE_PACKAGE};
  return settings;
}

std::string tileName(int n) {
  char name[8];
  // Pads to two digits, so 7 becomes o07; a longer result would be cut to fit the buffer.
  std::snprintf(name, sizeof name, "o%02d", n);
  return name;
}

std::vector<WebLink> webLinks(const WebSettings& s) {
  auto join = [](std::string_view a, std::string_view b) {
    std::string out(a);
    out += b;
    return out;
  };
  std::vector<WebLink> links = {
      {"o_go_Quillfen", join(s.siteHost, "/android.html")},
      {"o_go_FB", std::string(s.facebook)},
      {"o_go_TW", std::string(s.twitter)},
      {"o_rate_me", join(s.storeHost, "/store/apps/details?id=") + std::string(s.package)},
      {"o_mg", join(s.adsHost, "/android/moregames.html")},
  };
  // The same n names the tile and its page: 7 pairs o07 with adv_07.html.
  for (int n = 1; n <= kTileGroupA + kTileGroupB; ++n) {
    char path[40];
    std::snprintf(path, sizeof path, "/androidstatic/adv_%02d.html", n);
    links.push_back({tileName(n), join(s.adsHost, path)});
  }
  return links;
}

bool openPage(World& w, std::string_view address) {
  // The check comes first, so a refused address never reaches the browser.
  if (!isSafeWebAddress(address)) return false;
  w.platform().browser->open(address);
  return true;
}

void addLinks(Registry& registry, const WebSettings& settings) {
  for (WebLink& link : webLinks(settings)) {
    auto address = std::make_shared<const std::string>(std::move(link.address));
    registry.add(std::move(link.object),
                 [address] { return std::make_unique<PageButton>(address); });
  }
  auto tiles = std::make_shared<AdController::Tiles>();
  for (int n = 1; n <= kTileGroupA + kTileGroupB; ++n)
    (*tiles)[static_cast<size_t>(n - 1)] = &registry.kind(tileName(n));
  // The captured pointer keeps the array alive for the controllers that refer to it.
  registry.add("o_adv_controller", [tiles = std::shared_ptr<const AdController::Tiles>(tiles)] {
    return std::make_unique<AdController>(*tiles);
  });
}

}  // namespace skyshot

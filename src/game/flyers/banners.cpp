// SPDX-License-Identifier: MIT
#include "game/flyers/banners.h"
#include "game/variables.h"

#include <array>
#include <string>

#include "engine/registry.h"
#include "engine/world.h"

namespace skyshot {

namespace {

constexpr std::array<BannerKind, 4> kBanners = {{
    {"o_double_kill", 2, "Double Kill", {255, 255, 0}},
    {"o_triple_kill", 3, "Triple Kill", {255, 160, 64}},
    {"o_mega_kill", 4, "Mega Kill", {255, 0, 0}},
    {"o_ultra_kill", 5, "Ultra Kill", {128, 0, 128}},
}};

/// Shows its text while Double equals its number. It sets no font: the text
/// comes out in the font drawn last, the HUD's ammunition font during play.
class Banner final : public Instance {
 public:
  explicit Banner(const BannerKind& kind) : kind_(kind) {}

  void create(World& w) override {
    arm(kBannerCountdown, kBannerPeriod);
    w.g()[var::Double] = 0;
  }

  void countdown(World& w, int n) override {
    if (n != kBannerCountdown) return;
    if (w.g()[var::Double] == kind_.number) w.g()[var::Double] = 0;
    arm(kBannerCountdown, kBannerPeriod);
  }

  void step(World& w) override {
    if (w.g()[var::Double] > kStreakMax) w.g()[var::Double] = 0;
  }

  void draw(World& w) override {
    if (w.g()[var::Double] != kind_.number) return;
    w.setColor(kind_.color);
    w.setAlpha(1);
    w.drawText(kBannerX, kBannerY, kind_.text);
  }

 private:
  const BannerKind& kind_;
};

}  // namespace

std::span<const BannerKind> bannerKinds() {
  return kBanners;
}

void addBanners(Registry& registry) {
  for (const BannerKind& k : kBanners)
    registry.add(std::string(k.object), [&k] { return std::make_unique<Banner>(k); });
}

}  // namespace skyshot

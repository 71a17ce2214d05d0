// SPDX-License-Identifier: MIT
#include "game/flyers/flyer_kinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "engine/registry.h"
#include "engine/world.h"
#include "game/variables.h"

namespace skyshot {

namespace {

/// The flash a kill or a shot pickup leaves; it goes after 10 frames.
class HitFlash final : public Instance {
 public:
  void create(World&) override { arm(0, kFlashFrames); }
  void countdown(World& w, int n) override {
    if (n == 0) w.remove(*this);
  }
};

/// A points marker; it removes itself after its lifetime.
class Popup final : public Instance {
 public:
  explicit Popup(int lifetime) : lifetime_(lifetime) {}
  void create(World&) override { arm(0, lifetime_); }
  void countdown(World& w, int n) override {
    if (n == 0) w.remove(*this);
  }

 private:
  int lifetime_;
};

/// The owl a tapped owl drops: straight down until it has passed y 600.
class FallingOwl final : public Instance {
 public:
  void create(World&) override { sp = kOwlFallSpeed; }
  void step(World& w) override {
    setVerticalSpeed(static_cast<double>(sp));
    if (y > kOwlGoneBelow) w.remove(*this);
  }
  void vars(VarSink& out) const override { out.add("sp", static_cast<double>(sp)); }

  Number sp = 0;
};

}  // namespace

std::span<const FlyerKind> flyerKinds() { return kFlyers; }

const FlyerKind* findFlyerKind(std::string_view object) {
  for (const FlyerKind& k : kFlyers)
    if (k.object == object) return &k;
  return nullptr;
}

std::vector<PopupKind> popupKinds() {
  std::vector<PopupKind> popups;
  for (const FlyerKind& k : kFlyers) {
    const std::string object = k.popup();
    const bool known = std::any_of(popups.begin(), popups.end(),
                                   [&](const PopupKind& p) { return p.object == object; });
    if (!known) popups.push_back({object, k.popupFrames});
  }
  return popups;
}

void retintFlashes(World& w, const Kind& flash, Rgb tint) {
  w.forEachActive(flash, [tint](Instance& in) { in.tint = tint; });
}

namespace {

// The far edge of each heading as a pair of limits: x past the right limit or
// short of the left one. The other limit is one no x passes.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();
constexpr double leftLimit(Heading h) { return h == Heading::Right ? -kNoLimit : kLeftExit; }
constexpr double rightLimit(Heading h) { return h == Heading::Right ? kRightEntry : kNoLimit; }

}  // namespace

void Flyer::create(World& w) {
  hp = kHitPoints;
  w.g()[row_->speed] = row_->kind->speed;
}

void Flyer::step(World& w) {
  // The world flies it along x (its kind's glide); this runs in its first
  // frame and whenever something happened to it. A flyer out of hit points
  // dies where it stood; one made outside the band is put into it; one past
  // its far edge is gone.
  if (hp <= 0) kill(w);
  if (y < kBandTop) y = kBandTop;
  if (y > kBandBottom) y = kBandBottom;
  if (x > row_->rightLimit || x < row_->leftLimit) w.remove(*this);
}

void Flyer::kill(World& w) {
  w.remove(*this);  // the handler goes on with the position as it stood
  w.create(*row_->popup, x + 50, y - 50);
  w.create(*row_->flash, x, y);
  retintFlashes(w, *row_->flash, row_->kind->flashTint);
  w.g()[var::BONUS] += row_->kind->points;
}

void Flyer::press(World& w) {
  hp -= kHitDamage;  // it dies in its step, in this very frame
  if (row_->kind->countsStreak) w.g()[var::Double] += 1;
  switch (row_->kind->extra) {
    case TapExtra::DropOwl:
      w.create(*row_->fallingOwl, x, y);
      break;
    case TapExtra::PlayHaptic:
      w.platform().haptics->play(kTapHaptic);
      break;
    case TapExtra::None:
      break;
  }
}

void Flyer::overlap(World&, Instance&) { hp -= kHitDamage; }

void addFlyerKinds(Registry& registry) {
  for (const FlyerKind& k : kFlyers) {
    // Held by the kind's factory, which the registry keeps longer than any flyer lives.
    auto row = std::make_shared<const FlyerRow>(FlyerRow{
        &k, var::SPEED(k.speedVar), &registry.kind(k.popup()), &registry.kind(kHitFlash),
        &registry.kind(kFallingOwl), leftLimit(k.heading), rightLimit(k.heading)});
    const Glide glide{.speed = row->speed, .leftEdge = row->leftLimit, .rightEdge = row->rightLimit};
    registry.add(std::string(k.object), [row] { return std::make_unique<Flyer>(*row); },
                 {.overlapsWith = std::string(kOverlapPartner), .glide = glide});
  }
  registry.add<HitFlash>(std::string(kHitFlash));
  for (const PopupKind& p : popupKinds())
    registry.add(p.object,
                 [lifetime = p.lifetime] { return std::make_unique<Popup>(lifetime); });
  registry.add<FallingOwl>(std::string(kFallingOwl));
}

}  // namespace skyshot

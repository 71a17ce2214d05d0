#include "game/flyers/pickups.h"

#include <array>
#include <string>

#include "game/flyers/flyer_kinds.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace skyshot {

namespace {

constexpr std::array<PickupKind, 2> kPickups = {{
    {kCrate, 11, {255, 0, 0}},
    {kSlowTimeToken, 0, {255, 255, 0}},
}};

/// Falls straight down; a tap destroys it at once, in the press itself.
class Pickup final : public Instance {
 public:
  explicit Pickup(const PickupKind& kind) : kind_(kind) {}

  void create(World&) override {
    hp = kHitPoints;
    SPEED = kPickupFallSpeed;
  }

  void step(World& w) override {
    if (x < kPickupLeft) x = kPickupLeft;
    if (x > kPickupRight) x = kPickupRight;
    setMotion(static_cast<double>(SPEED), 270);
    if (y > kPickupGoneBelow) w.remove(*this);
  }

  void press(World& w) override {
    w.g().SHOOTER += kind_.ammo;
    hp -= kHitDamage;
    if (hp <= 0) {
      w.create(kHitFlash, x, y);
      retintFlashes(w, kind_.flashTint);
      w.remove(*this);
    }
  }

  void vars(VarSink& out) const override {
    out.add("hp", static_cast<double>(hp));
    out.add("SPEED", static_cast<double>(SPEED));
  }

  Number hp = 0;
  Number SPEED = 0;

 private:
  const PickupKind& kind_;
};

/// Drops a crate every 570 active frames at a random x and its own y.
class CrateSpawner final : public Instance {
 public:
  void create(World&) override { arm(0, kCratePeriod); }
  void countdown(World& w, int n) override {
    if (n != 0) return;
    w.create(kCrate, w.random(kCrateXMax), y);
    arm(0, kCratePeriod);
  }
};

}  // namespace

std::span<const PickupKind> pickupKinds() {
  return kPickups;
}

void addPickups(Registry& registry) {
  for (const PickupKind& k : kPickups)
    registry.add(std::string(k.object), [&k] { return std::make_unique<Pickup>(k); });
  registry.add<CrateSpawner>(std::string(kCrateSpawner));
}

}  // namespace skyshot

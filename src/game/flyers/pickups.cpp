// SPDX-License-Identifier: MIT
#include "game/flyers/pickups.h"
#include "game/variables.h"

#include <array>
#include <string>

#include "game/flyers/flyer_kinds.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace skyshot {

namespace {

// Each table row feeds one pickup object: its factory hands the row and the shared flash kind to a
// new instance, which falls until it is tapped or drops out below. A tap pays the row's ammo into
// the global SHOOTER. The crate spawner runs on a countdown that it arms again after each drop.
constexpr std::array<PickupKind, 2> kPickups = {{
    {kCrate, 11, {255, 0, 0}},
    {kSlowTimeToken, 0, {255, 255, 0}},
}};

/// Falls straight down; a tap destroys it at once, in the press itself.
class Pickup final : public Instance {
 public:
  Pickup(const PickupKind& kind, const Kind& flash) : kind_(kind), flash_(flash) {}

  void create(World&) override {
    hp = kHitPoints;
    SPEED = kPickupFallSpeed;
  }

  void step(World& w) override {
    // Crates are drawn from x 0 upwards, so one made at 40 moves to 150 in its step.
    if (x < kPickupLeft) x = kPickupLeft;
    if (x > kPickupRight) x = kPickupRight;
    setMotion(static_cast<double>(SPEED), 270);
    if (y > kPickupGoneBelow) w.remove(*this);
  }

  void press(World& w) override {
    w.g()[var::SHOOTER] += kind_.ammo;
    // 10 hit points less 10 damage leaves 0, so the first tap is enough.
    hp -= kHitDamage;
    if (hp <= 0) {
      w.create(flash_, x, y);
      // The flash has to be created before this call, which tints every active flash, older ones
      // included.
      retintFlashes(w, flash_, kind_.flashTint);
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
  const Kind& flash_;
};

/// Drops a crate every 570 active frames at a random x and its own y.
class CrateSpawner final : public Instance {
 public:
  explicit CrateSpawner(const Kind& crate) : crate_(crate) {}
  void create(World&) override { arm(0, kCratePeriod); }
  void countdown(World& w, int n) override {
    if (n != 0) return;
    w.create(crate_, w.random(kCrateXMax), y);
    arm(0, kCratePeriod);
  }

 private:
  const Kind& crate_;
};

}  // namespace

std::span<const PickupKind> pickupKinds() {
  return kPickups;
}

void addPickups(Registry& registry) {
  const Kind& flash = registry.kind(kHitFlash);
  // The factories capture each row by reference, which holds because kPickups has static storage.
  for (const PickupKind& k : kPickups)
    registry.add(std::string(k.object),
                 [&k, &flash] { return std::make_unique<Pickup>(k, flash); });
  const Kind& crate = registry.kind(kCrate);
  registry.add(std::string(kCrateSpawner),
               [&crate] { return std::make_unique<CrateSpawner>(crate); });
}

}  // namespace skyshot

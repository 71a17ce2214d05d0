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

uint64_t bitsOf(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

}  // namespace

// A line and a half, the pool's block for it: a sky of flyers is walked
// through in as few cache lines as its flyers fill.
static_assert(sizeof(Flyer) <= 96);

void Flyer::create(World& w) {
  hp = kHitPoints;
  // The kind's resting flyers whose turn is still to come in this frame fly
  // at the speed set here, as they read it in their turn.
  Number& speed = w.g()[row_->speed];
  if (speed != row_->kind->speed) {
    speed = row_->kind->speed;
    w.wakeAll(kind());
  }
}

void Flyer::step(World& w) {
  // A flyer out of hit points dies first. In the usual frame its heading and
  // height are as they were, and it is either gone at the far edge or rests
  // until near it: most frames of its crossing take no step at all. The
  // speed is a whole number, never -0 or not a number, so the same heading
  // has the same bits.
  if (hp <= 0) [[unlikely]]
    return killAndFly(w);
  const auto speed = static_cast<double>(w.g()[row_->speed]);
  const uint64_t turned = (bitsOf(speed) ^ bitsOf(dx())) | bitsOf(dy());
  if (turned != 0 || y < kBandTop || y > kBandBottom) [[unlikely]]
    return fly(w);
  if ((x > row_->rightLimit) | (x < row_->leftLimit)) return w.remove(*this);
  restTillTheEdge(w, speed);
}

void Flyer::restTillTheEdge(World& w, double speed) {
  // Nothing changes in the frames to come but x, by the speed each frame,
  // until a tap or a knock-out takes hit points (they wake it) or the speed
  // variable changes (the world wakes it). The step j frames on would find it
  // past the edge once j * speed goes beyond the distance left: it rests
  // until the frame before that, a whole frame's flight more than rounding
  // could ever make up.
  const double distance = speed > 0 ? row_->rightLimit - x : x - row_->leftLimit;
  const double frames = std::floor(distance / std::fabs(speed));  // +inf at speed 0
  // A rest this long stays clear of the edge whatever x is: within that many
  // frames' flight of it, x is small enough that rounding stays far below a
  // frame's flight (the speed is a whole number).
  constexpr double kLongest = 4096;
  if (frames >= 2) w.rest(*this, w.frame() + static_cast<uint64_t>(frames < kLongest ? frames : kLongest));
}

void Flyer::killAndFly(World& w) {
  kill(w);
  fly(w);
}

void Flyer::fly(World& w) {
  // The flight step: the kind's speed along x, held to the band, gone past
  // the far edge. The speed is read every frame: `set` may change it.
  setMotion(static_cast<double>(w.g()[row_->speed]), 0);
  double h = y;
  h = h < kBandTop ? kBandTop : h;
  h = h > kBandBottom ? kBandBottom : h;
  y = h;
  if ((x > row_->rightLimit) | (x < row_->leftLimit)) return w.remove(*this);
  restTillTheEdge(w, dx());  // its next step would find all as it is now
}

void Flyer::kill(World& w) {
  w.remove(*this);  // the handler goes on with the position as it stood
  w.create(*row_->popup, x + 50, y - 50);
  w.create(*row_->flash, x, y);
  retintFlashes(w, *row_->flash, row_->kind->flashTint);
  w.g()[var::BONUS] += row_->kind->points;
}

void Flyer::press(World& w) {
  hp -= kHitDamage;
  w.wake(*this);  // it dies in its step, in this very frame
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

void Flyer::overlap(World& w, Instance&) {
  hp -= kHitDamage;
  w.wake(*this);
}

void addFlyerKinds(Registry& registry) {
  for (const FlyerKind& k : kFlyers) {
    // Held by the kind's factory, which the registry keeps longer than any flyer lives.
    auto row = std::make_shared<const FlyerRow>(FlyerRow{
        &k, var::SPEED(k.speedVar), &registry.kind(k.popup()), &registry.kind(kHitFlash),
        &registry.kind(kFallingOwl), leftLimit(k.heading), rightLimit(k.heading)});
    registry.add(std::string(k.object), [row] { return std::make_unique<Flyer>(*row); },
                 {.overlapsWith = std::string(kOverlapPartner),
                  .wakesOn = variableName(var::SPEED(k.speedVar))});
  }
  registry.add<HitFlash>(std::string(kHitFlash));
  for (const PopupKind& p : popupKinds())
    registry.add(p.object,
                 [lifetime = p.lifetime] { return std::make_unique<Popup>(lifetime); });
  registry.add<FallingOwl>(std::string(kFallingOwl));
}

}  // namespace skyshot

#include "game/flyers/flyer_kinds.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "engine/registry.h"
#include "engine/world.h"

namespace skyshot {

namespace {

constexpr Rgb kOrange{255, 160, 64};
constexpr Rgb kSilver{192, 192, 192};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kLime{0, 255, 0};
constexpr Rgb kPurple{128, 0, 128};
constexpr Rgb kRed{255, 0, 0};

using enum Heading;
using enum TapExtra;

// The two planes differ in two columns: the rightward one leaves the streak
// alone and flashes red, the leftward one counts and flashes purple.
constexpr std::array<FlyerKind, 14> kFlyers = {{
    {"o_bird_1", "afro bird", Right, 1, 17, 30, "o_30", kOrange, true, None},
    {"o_afro_revers", "afro bird", Left, 2, -17, 30, "o_30", kOrange, true, None},
    {"o_orel", "eagle", Right, 4, 12, 20, "o_20", kSilver, true, None},
    {"o_orel_revers", "eagle", Left, 3, -12, 20, "o_20", kSilver, true, None},
    {"o_fire_bird", "fire bird", Right, 6, 19, 50, "o_50", kOrange, true, None},
    {"o_fire_bird_revers", "fire bird", Left, 5, -19, 50, "o_50", kOrange, true, None},
    {"o_colibri", "hummingbird", Right, 8, 25, 70, "o_70", kGreen, true, None},
    {"o_colibri_revers", "hummingbird", Left, 7, -25, 70, "o_70", kGreen, true, None},
    {"o_sova", "owl", Right, 10, 22, 60, "o_60", kLime, true, DropOwl},
    {"o_sova_revers", "owl", Left, 9, -22, 60, "o_60", kLime, true, DropOwl},
    {"o_tukan", "toucan", Right, 12, 15, 90, "o_90", kPurple, true, None},
    {"o_tukan_revers", "toucan", Left, 11, -15, 90, "o_90", kPurple, true, None},
    {"o_plane", "plane", Right, 13, 23, -150, "o_150", kRed, false, PlayHaptic},
    {"o_plane_revers", "plane", Left, 14, -23, -150, "o_150", kPurple, true, PlayHaptic},
}};

// o_20 goes after 3 frames; the others stay up half a second, long enough to
// read and short enough that a busy sky never piles them up.
constexpr std::array<PopupKind, 7> kPopups = {{
    {"o_20", 3},
    {"o_30", 15},
    {"o_50", 15},
    {"o_60", 15},
    {"o_70", 15},
    {"o_90", 15},
    {"o_150", 15},
}};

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

std::span<const FlyerKind> flyerKinds() {
  return kFlyers;
}

const FlyerKind* findFlyerKind(std::string_view object) {
  for (const FlyerKind& k : kFlyers)
    if (k.object == object) return &k;
  return nullptr;
}

std::span<const PopupKind> popupKinds() {
  return kPopups;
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
  Number& speed = w.g().SPEED[row_->speedVar];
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
  const auto speed = static_cast<double>(w.g().SPEED[row_->speedVar]);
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
  setMotion(static_cast<double>(w.g().SPEED[row_->speedVar]), 0);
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
  w.g().BONUS += row_->kind->points;
}

void Flyer::press(World& w) {
  hp -= kHitDamage;
  w.wake(*this);  // it dies in its step, in this very frame
  if (row_->kind->countsStreak) w.g().Double += 1;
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
        &k, &registry.kind(k.popup), &registry.kind(kHitFlash), &registry.kind(kFallingOwl),
        static_cast<size_t>(k.speedVar), leftLimit(k.heading), rightLimit(k.heading)});
    registry.add(std::string(k.object), [row] { return std::make_unique<Flyer>(*row); },
                 {.overlapsWith = std::string(kOverlapPartner),
                  .wakesOn = "SPEED" + std::to_string(k.speedVar)});
  }
  registry.add<HitFlash>(std::string(kHitFlash));
  for (const PopupKind& p : kPopups)
    registry.add(std::string(p.object),
                 [lifetime = p.lifetime] { return std::make_unique<Popup>(lifetime); });
  registry.add<FallingOwl>(std::string(kFallingOwl));
}

}  // namespace skyshot

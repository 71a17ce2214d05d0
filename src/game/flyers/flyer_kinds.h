// The fourteen flyers (six birds and the plane, each flying right and left)
// and what a kill leaves behind: the hit flash, the score popups and the
// falling owl. Every flyer is one class fed from one row of the kinds table.
#pragma once

#include <span>
#include <string_view>

#include "engine/services.h"
#include "engine/instance.h"

namespace skyshot {

class Registry;
class World;
struct Kind;

/// The flight band: flyers are held to these heights.
inline constexpr double kBandTop = 150;
inline constexpr double kBandBottom = 430;
/// Where rightward flyers enter and leave, and where leftward ones enter.
inline constexpr double kLeftEntry = 0;
inline constexpr double kRightEntry = 1100;
/// Leftward flyers leave once x < kLeftExit.
inline constexpr double kLeftExit = 100;
/// Hit points of a fresh flyer or pickup, and what one hit takes.
inline constexpr Number kHitPoints = 10;
inline constexpr Number kHitDamage = 10;

inline constexpr std::string_view kHitFlash = "o_shoot";
inline constexpr std::string_view kFallingOwl = "o_sova_dawn";
/// The object that knocks flyers out when it overlaps them: a dropped owl
/// takes down whatever flies below it.
inline constexpr std::string_view kOverlapPartner = kFallingOwl;

enum class Heading : uint8_t { Right, Left };
enum class TapExtra : uint8_t { None, DropOwl, PlayHaptic };

/// One flyer object: everything that differs between the fourteen.
struct FlyerKind {
  std::string_view object;
  std::string_view kind;  ///< afro bird, eagle, ... (for readers)
  Heading heading;
  int speedVar;   ///< n of SPEEDn
  Number speed;   ///< pixels per frame along direction 0 (negative: leftward)
  Number points;  ///< added to BONUS by a kill
  std::string_view popup;
  Rgb flashTint;
  bool countsStreak;  ///< a tap raises Double
  TapExtra extra;
};

/// The fourteen flyer objects.
std::span<const FlyerKind> flyerKinds();
/// The row of a flyer object, or nullptr.
const FlyerKind* findFlyerKind(std::string_view object);
/// The x at which flyers of this heading enter.
inline double entryX(Heading h) {
  return h == Heading::Right ? kLeftEntry : kRightEntry;
}

/// A score popup and the frames it stays up.
struct PopupKind {
  std::string_view object;
  int lifetime;
};
/// The seven score popups.
std::span<const PopupKind> popupKinds();

/// Frames a hit flash stays up.
inline constexpr int kFlashFrames = 10;
/// The falling owl's speed and the height past which it is gone.
inline constexpr Number kOwlFallSpeed = 20;
inline constexpr double kOwlGoneBelow = 600;

/// Sets the tint of every active instance of the hit flash.
void retintFlashes(World& w, const Kind& flash, Rgb tint);

/// What the flyers of one kind read as they fly and die: their row, the
/// objects they create (resolved when the game is assembled), and the far
/// edge as a pair of limits, so that one question covers either heading.
struct FlyerRow {
  const FlyerKind* kind;
  const Kind* popup;
  const Kind* flash;
  const Kind* fallingOwl;
  size_t speedVar;  ///< n of SPEEDn, as an index
  double leftLimit, rightLimit;  ///< gone once x < leftLimit or x > rightLimit
};

/// A bird or plane crossing the flight band.
class Flyer final : public Instance {
 public:
  /// `row` is shared by the kind's flyers and outlives them.
  explicit Flyer(const FlyerRow& row) : row_(&row) {}
  void create(World& w) override;
  void step(World& w) override;
  void press(World& w) override;
  void overlap(World& w, Instance& other) override;
  void vars(VarSink& out) const override { out.add("hp", static_cast<double>(hp)); }

  Number hp = 0;

 private:
  void kill(World& w);
  [[gnu::noinline]] void killAndFly(World& w);
  [[gnu::noinline]] void fly(World& w);
  [[gnu::noinline]] void restTillTheEdge(World& w, double speed);
  const FlyerRow* row_;
};

/// Registers the flyers, the hit flash, the popups and the falling owl.
void addFlyerKinds(Registry& registry);

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The flyers (the rows of the flyer table, flyer_table.h) and what a kill
// leaves behind: the hit flash, the points popups and the falling owl. Every
// flyer is one class fed from its row.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"
#include "engine/services.h"
#include "game/flyers/flyer_table.h"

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

/// The flyer table's rows.
std::span<const FlyerKind> flyerKinds();
/// The row of a flyer object, or nullptr.
const FlyerKind* findFlyerKind(std::string_view object);
/// The x at which flyers of this heading enter.
inline double entryX(Heading h) {
  return h == Heading::Right ? kLeftEntry : kRightEntry;
}

/// A points popup and the frames it stays up: one for each points value of
/// the flyer table, made from its rows.
struct PopupKind {
  std::string object;
  int lifetime;
};
/// The popups, in the order their points first appear in the flyer table.
std::vector<PopupKind> popupKinds();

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
  VarId speed;  ///< its speed variable SPEEDn
  const Kind* popup;
  const Kind* flash;
  const Kind* fallingOwl;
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
  const FlyerRow* row_;
};

/// Registers the flyers, the hit flash, the popups and the falling owl.
void addFlyerKinds(Registry& registry);

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The flyer table: one row per flyer object. Everything about a flyer kind
// follows from its row: its speed variable, its points popup, the spawner
// that sends it and its place in that spawner's timetable. A new kind is one
// row here plus its art (assets/sprites/tools/make_sprites.py).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/globals.h"
#include "engine/services.h"

namespace skyshot {

enum class Heading : uint8_t { Right, Left };
enum class TapExtra : uint8_t { None, DropOwl, PlayHaptic };

/// The spawners, each sending the flyers whose rows name it. A level names
/// the ones it places (LevelRecord::sends).
enum class Flock : uint8_t { Empty, Birds, Planes };  // Empty: no spawner

/// One flyer object: everything that differs between them.
struct FlyerKind {
  std::string_view object;
  std::string_view kind;  ///< afro bird, eagle, ... (for readers)
  Heading heading;
  int speedVar;   ///< n of its speed variable SPEEDn (each row its own, 1 .. the rows)
  Number speed;   ///< pixels per frame along direction 0 (negative: leftward)
  Number points;  ///< added to BONUS by a kill; its popup is o_<points without sign>
  int popupFrames;  ///< how long that popup stays up
  Rgb flashTint;
  bool countsStreak;  ///< a tap raises Double
  TapExtra extra;
  Flock flock;  ///< the spawner that sends it
  int period;   ///< frames between two of it from that spawner

  /// The popup a kill leaves: "o_30" for 30 points, "o_150" for -150.
  std::string popup() const { return "o_" + std::to_string(points < 0 ? -points : points); }
  bool isBird() const { return flock == Flock::Birds; }
};

namespace flyer_colours {
inline constexpr Rgb kOrange{255, 160, 64};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kLime{0, 255, 0};
inline constexpr Rgb kPurple{128, 0, 128};
inline constexpr Rgb kRed{255, 0, 0};
}  // namespace flyer_colours

// A spawner's timetable is its flock's rows in this order (countdown n sends
// the n-th). The two planes differ in two columns: the rightward one leaves
// the streak alone and flashes red, the leftward one counts and flashes
// purple. An eagle's popup goes after 3 frames; the others stay up half a
// second, long enough to read and short enough that a busy sky never piles
// them up.
inline constexpr auto kFlyers = [] {
  using enum Heading;
  using enum TapExtra;
  using enum Flock;
  using namespace flyer_colours;
  return std::to_array<FlyerKind>({
      // object               kind           heading SPEEDn speed points popup tint  streak tap extra  spawner period
      {"o_bird_1", "afro bird", Right, 1, 17, 30, 15, kOrange, true, None, Birds, 177},
      {"o_afro_revers", "afro bird", Left, 2, -17, 30, 15, kOrange, true, None, Birds, 105},
      {"o_orel", "eagle", Right, 4, 12, 20, 3, kSilver, true, None, Birds, 96},
      {"o_orel_revers", "eagle", Left, 3, -12, 20, 3, kSilver, true, None, Birds, 168},
      {"o_fire_bird", "fire bird", Right, 6, 19, 50, 15, kOrange, true, None, Birds, 183},
      {"o_fire_bird_revers", "fire bird", Left, 5, -19, 50, 15, kOrange, true, None, Birds, 150},
      {"o_colibri", "hummingbird", Right, 8, 25, 70, 15, kGreen, true, None, Birds, 159},
      {"o_colibri_revers", "hummingbird", Left, 7, -25, 70, 15, kGreen, true, None, Birds, 180},
      {"o_sova", "owl", Right, 10, 22, 60, 15, kLime, true, DropOwl, Birds, 135},
      {"o_sova_revers", "owl", Left, 9, -22, 60, 15, kLime, true, DropOwl, Birds, 126},
      {"o_tukan", "toucan", Right, 12, 15, 90, 15, kPurple, true, None, Birds, 150},
      {"o_tukan_revers", "toucan", Left, 11, -15, 90, 15, kPurple, true, None, Birds, 117},
      {"o_plane", "plane", Right, 13, 23, -150, 15, kRed, false, PlayHaptic, Planes, 390},
      {"o_plane_revers", "plane", Left, 14, -23, -150, 15, kPurple, true, PlayHaptic, Planes, 300},
  });
}();

/// How many flyer kinds there are (and SPEEDn variables, one each).
inline constexpr int kFlyerCount = static_cast<int>(kFlyers.size());

/// A spawner object and the flock it sends.
struct SpawnerKind {
  Flock flock;
  std::string_view object;
};
inline constexpr SpawnerKind kSpawners[] = {
    {Flock::Birds, "o_creater_birds"},
    {Flock::Planes, "o_creator_planes"},
};

}  // namespace skyshot

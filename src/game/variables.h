// SPDX-License-Identifier: MIT
// The game's game-wide variables: the one table of them. The engine keeps a
// number for each by id (Globals); the names and this order are what the sim
// prints under "globals" and what `set` accepts. Handlers name a variable by
// its id here: `w.g()[var::BONUS]`, `w.g()[var::SPEED(3)]`.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/globals.h"
#include "game/flyers/flyer_table.h"
#include "game/level/catalogue.h"

namespace skyshot {

/// One row: a single number named `name` (first = 0), or the run of numbers
/// name<first>suffix .. name<last>suffix.
struct VariableRow {
  std::string_view name;
  int first = 0, last = 0;
  std::string_view suffix = "";

  constexpr int count() const { return first == 0 ? 1 : last - first + 1; }
};

inline constexpr VariableRow kVariables[] = {
    // Level play: score, clock ticks left, shots left.
    {"BONUS"}, {"TIMER"}, {"SHOOTER"},
    // Level start: loading countdown and the rectangle ad's flag.
    {"MINI_TIMER"}, {"baner"},
    // Kill streak counter.
    {"Double"},
    // Flyer speeds: one for each row of the flyer table, which names its own.
    {"SPEED", 1, kFlyerCount},
    // Press count of the pause button.
    {"touchPause"},
    // End panel flags.
    {"winOne"}, {"restartOne"}, {"nexnOne"}, {"lvlsOne"}, {"starOne"}, {"starOne1"},
    {"starOne2"}, {"loseOne"}, {"restartOne1"}, {"lvlsOne1"}, {"menuOne1"},
    // What the level select last read from the progress store, each under the
    // name of its key: lock flags, stars, and the best scores (shown as lvlN_score3).
    {"lvl", 2, kLevelCount, "_lock"},
    {"star", 1, 3 * kLevelCount},
    {"lvl", 1, kLevelCount, "_score3"},
};

/// The names of the table's variables in id order, for the engine's Globals.
std::vector<std::string> variableNames();
/// The game's variables, all 0.
inline Globals gameGlobals() { return Globals(variableNames()); }

namespace var {

/// The id of name<index>suffix (a single number: index 0). As a constant, a
/// name that is not in the table does not compile.
constexpr VarId idOf(std::string_view name, int index = 0, std::string_view suffix = "") {
  VarId id = 0;
  for (const VariableRow& row : kVariables) {
    const bool single = row.first == 0;
    if (row.name == name && row.suffix == suffix && single == (index == 0) &&
        (single || (index >= row.first && index <= row.last)))
      return id + static_cast<VarId>(single ? 0 : index - row.first);
    id += static_cast<VarId>(row.count());
  }
  std::abort();  // no such variable: as a constant, this does not compile
}

inline constexpr VarId BONUS = idOf("BONUS");
inline constexpr VarId TIMER = idOf("TIMER");
inline constexpr VarId SHOOTER = idOf("SHOOTER");
inline constexpr VarId MINI_TIMER = idOf("MINI_TIMER");
inline constexpr VarId baner = idOf("baner");
inline constexpr VarId Double = idOf("Double");
inline constexpr VarId touchPause = idOf("touchPause");
inline constexpr VarId winOne = idOf("winOne");
inline constexpr VarId restartOne = idOf("restartOne");
inline constexpr VarId nexnOne = idOf("nexnOne");
inline constexpr VarId lvlsOne = idOf("lvlsOne");
inline constexpr VarId starOne = idOf("starOne");
inline constexpr VarId starOne1 = idOf("starOne1");
inline constexpr VarId starOne2 = idOf("starOne2");
inline constexpr VarId loseOne = idOf("loseOne");
inline constexpr VarId restartOne1 = idOf("restartOne1");
inline constexpr VarId lvlsOne1 = idOf("lvlsOne1");
inline constexpr VarId menuOne1 = idOf("menuOne1");

/// SPEEDn, n from 1 to kFlyerCount.
constexpr VarId SPEED(int n) {
  constexpr VarId first = idOf("SPEED", 1);
  return first + static_cast<VarId>(n - 1);
}
/// lvlN_lock, N from 2 to kLevelCount.
constexpr VarId lvl_lock(int level) {
  constexpr VarId first = idOf("lvl", 2, "_lock");
  return first + static_cast<VarId>(level - 2);
}
/// starN, N from 1 to 3 * kLevelCount.
constexpr VarId star(int n) {
  constexpr VarId first = idOf("star", 1);
  return first + static_cast<VarId>(n - 1);
}
/// lvlN_score3, N from 1 to kLevelCount.
constexpr VarId lvl_score3(int level) {
  constexpr VarId first = idOf("lvl", 1, "_score3");
  return first + static_cast<VarId>(level - 1);
}

}  // namespace var
}  // namespace skyshot

// The game-wide variables: numbers that outlive rooms for the whole run. Each
// is owned by one part of the game (noted beside it); the names are the ones
// the sim prints and `set` accepts.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace skyshot {

using Number = long long;

struct Globals {
  // Level play: score, clock ticks left, shots left.
  Number BONUS = 0, TIMER = 0, SHOOTER = 0;
  // Level start: loading countdown and the rectangle ad's flag.
  Number MINI_TIMER = 0, baner = 0;
  // Kill streak counter.
  Number Double = 0;
  // Flyer speeds, SPEED[1] .. SPEED[14] (index 0 unused).
  std::array<Number, 15> SPEED{};
  // Press count of the pause button.
  Number touchPause = 0;
  // End panel flags.
  Number winOne = 0, restartOne = 0, nexnOne = 0, lvlsOne = 0, starOne = 0, starOne1 = 0,
         starOne2 = 0, loseOne = 0, restartOne1 = 0, lvlsOne1 = 0, menuOne1 = 0;
  // What the level select last read from the progress store: lvl_lock[N] is
  // `lvlN_lock` (2..16), star[k] is `stark` (1..48), lvl_score3[N] is `lvlN_score3`.
  std::array<Number, 17> lvl_lock{};
  std::array<Number, 49> star{};
  std::array<Number, 17> lvl_score3{};

  struct Entry {
    std::string_view name;
    Number Globals::* field = nullptr;
    std::array<Number, 15> Globals::* arr15 = nullptr;
    std::array<Number, 17> Globals::* arr17 = nullptr;
    std::array<Number, 49> Globals::* arr49 = nullptr;
    int index = 0;
  };

  /// Every variable by name, in a fixed order.
  static const std::vector<Entry>& table();
  /// The variable of that name, or nullptr.
  Number* find(std::string_view name);
  Number get(const Entry& e) const;
  Number& ref(const Entry& e);
};

}  // namespace skyshot

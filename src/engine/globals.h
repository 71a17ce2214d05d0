// The game-wide variables: numbers that outlive rooms for the whole run. The
// names are the ones the sim prints and `set` accepts. SKYSHOT_GLOBALS below is
// the one list of them: the struct's members and the by-name table both come
// from it, so they cannot disagree.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace skyshot {

using Number = long long;

// Every variable, in the order the sim prints them. SCALAR(member) is one
// number named like its member; ARRAY(member, first, last, prefix, suffix) is
// the numbers member[first] .. member[last], named prefix + index + suffix
// (index 0 and any below `first` are unused).
#define SKYSHOT_GLOBALS(SCALAR, ARRAY)                                                  \
  /* Level play: score, clock ticks left, shots left. */                                \
  SCALAR(BONUS) SCALAR(TIMER) SCALAR(SHOOTER)                                           \
  /* Level start: loading countdown and the rectangle ad's flag. */                     \
  SCALAR(MINI_TIMER) SCALAR(baner)                                                      \
  /* Kill streak counter. */                                                            \
  SCALAR(Double)                                                                        \
  /* Flyer speeds. */                                                                   \
  ARRAY(SPEED, 1, 14, "SPEED", "")                                                      \
  /* Press count of the pause button. */                                                \
  SCALAR(touchPause)                                                                    \
  /* End panel flags. */                                                                \
  SCALAR(winOne) SCALAR(restartOne) SCALAR(nexnOne) SCALAR(lvlsOne) SCALAR(starOne)     \
  SCALAR(starOne1) SCALAR(starOne2) SCALAR(loseOne) SCALAR(restartOne1) SCALAR(lvlsOne1) \
  SCALAR(menuOne1)                                                                      \
  /* What the level select last read from the progress store, each under the name */   \
  /* of its key: lock flags, stars, and the best scores (shown as lvlN_score3). */      \
  ARRAY(lvl_lock, 2, 16, "lvl", "_lock")                                                \
  ARRAY(star, 1, 48, "star", "")                                                        \
  ARRAY(lvl_score3, 1, 16, "lvl", "_score3")

struct Globals {
#define SKYSHOT_GLOBAL_SCALAR(member) Number member = 0;
#define SKYSHOT_GLOBAL_ARRAY(member, first, last, prefix, suffix) \
  std::array<Number, (last) + 1> member{};
  SKYSHOT_GLOBALS(SKYSHOT_GLOBAL_SCALAR, SKYSHOT_GLOBAL_ARRAY)
#undef SKYSHOT_GLOBAL_SCALAR
#undef SKYSHOT_GLOBAL_ARRAY

  /// One variable of the table: its name and where it lives.
  struct Entry {
    std::string_view name;
    Number& (*at)(Globals&, int index) = nullptr;
    int index = 0;  ///< the array index (0 for a single number)
  };

  /// Every variable by name, in a fixed order.
  static const std::vector<Entry>& table();
  /// The variable of that name, or nullptr.
  Number* find(std::string_view name);
  /// The name of a single variable ("winOne" for &Globals::winOne).
  static std::string_view nameOf(Number Globals::*member);
  Number get(const Entry& e) const { return e.at(const_cast<Globals&>(*this), e.index); }
  Number& ref(const Entry& e) { return e.at(*this, e.index); }
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The game-wide variables: numbers that outlive rooms for the whole run,
// stored by id. The game declares them in a table of its own (their names and
// order, which the sim prints and `set` accepts); the engine knows none of
// them and keeps only a number for each.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyshot {

using Number = long long;

/// A game-wide variable: its place in the game's table of them.
using VarId = uint32_t;

/// The numbers of the game-wide variables, each 0 at the start, by id.
class Globals {
 public:
  Globals() = default;
  /// One variable for each name, with ids 0, 1, ... in this order.
  explicit Globals(std::vector<std::string> names);

  Number& operator[](VarId id) { return values_[id]; }
  Number operator[](VarId id) const { return values_[id]; }
  /// How many variables there are; the ids run from 0 to size() - 1.
  VarId size() const { return static_cast<VarId>(values_.size()); }
  /// The name of a variable, as the game declared it.
  std::string_view name(VarId id) const { return (*names_)[id]; }
  /// The id of the variable of that name (for the sim's console and the
  /// assembly, never while the game runs).
  std::optional<VarId> idOf(std::string_view name) const;
  /// The variable of that name, or nullptr.
  Number* find(std::string_view name);

 private:
  std::shared_ptr<const std::vector<std::string>> names_ =
      std::make_shared<const std::vector<std::string>>();
  std::vector<Number> values_;
};

}  // namespace skyshot

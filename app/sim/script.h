// SPDX-License-Identifier: MIT
// The words and numbers of skyshot-sim's input: pure functions over text, so
// that the driver and its fuzzer read a script the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace skyshot::sim {

/// The most frames one `step` runs.
inline constexpr long long kMaxStep = 1000000;
/// The largest --seed: 2^64 - 1, as for the desktop game, so that any game's
/// seed can be played again here.
inline constexpr std::uint64_t kMaxSeed = 18446744073709551615ULL;
/// The widest --display-width.
inline constexpr long long kMaxDisplayWidth = 100000;
/// The largest size of a `set` value (2^53 - 1: every whole number up to it is exact).
inline constexpr long long kMaxValue = 9007199254740991LL;
/// The largest size of a coordinate.
inline constexpr double kMaxCoordinate = 1e9;
/// The longest input line, in bytes.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
/// The most bytes of a word that an error message quotes.
inline constexpr std::size_t kQuoteBytes = 40;

/// A decimal number: optional sign, digits with an optional fraction (`12`,
/// `-0.5`, `.5`, `3.`), nothing else (no hex, exponent, NaN or infinity), of
/// size at most kMaxCoordinate.
bool parseDecimal(std::string_view text, double& out);

/// A whole decimal number (optional sign, digits) from lo to hi.
bool parseWhole(std::string_view text, long long lo, long long hi, long long& out);

/// A seed: a whole decimal number (optional sign, digits) from 0 to kMaxSeed.
bool parseSeed(std::string_view text, std::uint64_t& out);

/// The word in single quotes for an error line: at most kQuoteBytes of it
/// ("..." marks the cut), backslashes, quotes, control characters and bytes
/// outside ASCII escaped (\n, \t, \xNN), so nothing reaches a terminal raw.
std::string quote(std::string_view word);

/// The words of one input line (split at spaces and tabs; a CR at the end is
/// dropped). Empty for a blank line or one starting with '#'.
std::vector<std::string> splitWords(std::string_view line);

/// Checks the shape of a command the driver knows: the number of its
/// arguments and the spelling of its numbers. Names (objects, rooms,
/// variables) and commands it does not know are left to the session. False
/// with a message on a bad shape.
bool checkShape(const std::vector<std::string>& words, std::string& problem);

/// Reads input lines of at most kMaxLineBytes.
class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}
  /// The next line (without its line break); false at the end of the input or
  /// on a problem (a failed read, or a line too long: told as soon as its
  /// kMaxLineBytes are passed, without reading on), which problem() then names.
  bool next(std::string& line);
  /// Empty, or what stopped reading.
  const std::string& problem() const { return problem_; }

 private:
  std::istream& in_;
  std::string problem_;
};

}  // namespace skyshot::sim

// SPDX-License-Identifier: MIT
// The lines of the game's small text lists (the sprite manifest, the font
// list): one entry a line, blank lines and lines starting with '#' skipped,
// Windows line ends taken as well as Unix ones.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace skyshot {

/// Calls f(lineNumber, line) for every line of text that is neither blank nor
/// a '#' comment, numbering from 1 and with a trailing '\r' removed, until f
/// returns false. False when f stopped it.
template <class F>
bool forEachContentLine(std::string_view text, F&& f) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    if (!f(number, line)) return false;
  }
  return true;
}

}  // namespace skyshot

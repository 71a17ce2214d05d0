// SPDX-License-Identifier: MIT
#include <cctype>

#include "engine/services.h"

namespace skyshot {

bool isSafeWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.substr(0, 7) == "http://") {
    rest = url.substr(7);
  } else if (url.substr(0, 8) == "https://") {
    rest = url.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || std::string_view("/:?#@").find(rest.front()) != std::string_view::npos)
    return false;  // no host
  for (char c : url) {
    // Unsigned, or bytes above 0x7F could be negative and count as control characters.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`')
      return false;
  }
  return true;
}

}  // namespace skyshot

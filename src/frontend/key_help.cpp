// SPDX-License-Identifier: MIT
#include "frontend/key_help.h"

#include "frontend/controls.h"

namespace skyshot {

namespace {

// Lays out the key table and the name lists as plain text. The widths exclude the indent of two,
// so the keyboard column starts at offset 29 and the gamepad's at 52.
constexpr size_t kDoesColumn = 27, kKeyboardColumn = 23;

void padTo(std::string& line, size_t width) {
  // An entry too long for its column still gets one space, so it never runs into the next.
  line += std::string(line.size() < width ? width - line.size() : 1, ' ');
}

}  // namespace

std::string keyHelp(texts::KeyShells shell) {
  std::string out;
  for (const texts::KeyRow& row : texts::kKeyRows) {
    const auto wanted = static_cast<unsigned>(shell);
    // All wanted bits must be set; one in common is not enough.
    if ((static_cast<unsigned>(row.shells) & wanted) != wanted) continue;
    std::string line = "  " + std::string(row.does);
    padTo(line, 2 + kDoesColumn);
    line += row.keyboard;
    if (!row.gamepad.empty()) {
      padTo(line, 2 + kDoesColumn + kKeyboardColumn);
      line += row.gamepad;
    }
    out += line + "\n";
  }
  return out;
}

std::string keyNameList() {
  std::string out;
  // The space precedes each name but the first, so none trails.
  for (std::string_view name : keyNames()) out += (out.empty() ? "" : " ") + std::string(name);
  return out;
}

std::string padButtonNameList() {
  std::string out;
  for (std::string_view name : padButtonNames())
    out += (out.empty() ? "" : " ") + std::string(name);
  return out;
}

}  // namespace skyshot

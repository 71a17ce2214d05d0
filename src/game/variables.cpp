// SPDX-License-Identifier: MIT
#include "game/variables.h"

namespace skyshot {

// Expands each row in table order, which must match how idOf counts ids: "lvl" from 2 with "_lock"
// starts at lvl2_lock.
std::vector<std::string> variableNames() {
  std::vector<std::string> names;
  for (const VariableRow& row : kVariables) {
    if (row.first == 0) {
      names.emplace_back(row.name);
      continue;
    }
    for (int i = row.first; i <= row.last; ++i)
      names.push_back(std::string(row.name) + std::to_string(i) + std::string(row.suffix));
  }
  return names;
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "engine/globals.h"

namespace skyshot {

// Keeps the numbers in a vector indexed by id, beside a constant name table that copies share.
// Names are found by linear scan, the first match winning.
Globals::Globals(std::vector<std::string> names)
    : names_(std::make_shared<const std::vector<std::string>>(std::move(names))),
      values_(names_->size(), 0) {}

std::optional<VarId> Globals::idOf(std::string_view name) const {
  for (VarId id = 0; id < size(); ++id)
    if ((*names_)[id] == name) return id;
  return std::nullopt;
}

Number* Globals::find(std::string_view name) {
  const std::optional<VarId> id = idOf(name);
  return id ? &values_[*id] : nullptr;
}

}  // namespace skyshot

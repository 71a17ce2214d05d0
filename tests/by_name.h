// SPDX-License-Identifier: MIT
// Tests name objects as the sim's console does: by their name, looked up in
// the running world's registry (an unknown name stops the test program).
// The game's own handlers hold kinds resolved when the game is assembled.
#pragma once

#include <string_view>

#include "engine/world.h"

namespace skyshot::test::named {

inline const Kind& kindOf(const World& w, std::string_view object) {
  return w.registry().require(object);
}
inline Instance& create(World& w, std::string_view object, double x, double y) {
  return w.create(kindOf(w, object), x, y);
}
inline void thaw(World& w, std::string_view object) { w.thaw(kindOf(w, object)); }
inline void removeAll(World& w, std::string_view object) { w.removeAll(kindOf(w, object)); }
inline int count(const World& w, std::string_view object) { return w.count(kindOf(w, object)); }
inline const Instance* firstActive(const World& w, std::string_view object) {
  return w.firstActive(kindOf(w, object));
}

}  // namespace skyshot::test::named

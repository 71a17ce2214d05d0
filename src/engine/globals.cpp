#include "engine/globals.h"

#include <deque>
#include <string>

namespace skyshot {

namespace {

std::vector<Globals::Entry> buildTable() {
  // The array members' names are made here; they must outlive the table.
  static std::deque<std::string> names;
  std::vector<Globals::Entry> t;
#define SKYSHOT_GLOBAL_SCALAR(member) \
  t.push_back({#member, [](Globals& g, int) -> Number& { return g.member; }, 0});
#define SKYSHOT_GLOBAL_ARRAY(member, first, last, prefix, suffix)                      \
  for (int i = (first); i <= (last); ++i) {                                            \
    names.push_back(prefix + std::to_string(i) + suffix);                              \
    t.push_back({names.back(),                                                          \
                 [](Globals& g, int n) -> Number& { return g.member[static_cast<size_t>(n)]; }, \
                 i});                                                                   \
  }
  SKYSHOT_GLOBALS(SKYSHOT_GLOBAL_SCALAR, SKYSHOT_GLOBAL_ARRAY)
#undef SKYSHOT_GLOBAL_SCALAR
#undef SKYSHOT_GLOBAL_ARRAY
  return t;
}

}  // namespace

const std::vector<Globals::Entry>& Globals::table() {
  static const std::vector<Entry> t = buildTable();
  return t;
}

std::string_view Globals::nameOf(Number Globals::*member) {
  Globals g;
  for (const Entry& e : table())
    if (&g.ref(e) == &(g.*member)) return e.name;
  return {};
}

Number* Globals::find(std::string_view name) {
  for (const Entry& e : table())
    if (e.name == name) return &ref(e);
  return nullptr;
}

}  // namespace skyshot

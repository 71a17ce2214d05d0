#include "engine/globals.h"

#include <string>

namespace skyshot {

namespace {

std::vector<Globals::Entry> buildTable() {
  // Names must outlive the table: keep them in a static list of strings.
  static std::vector<std::string> names;
  names.reserve(200);
  std::vector<Globals::Entry> t;
  auto plain = [&](std::string_view n, Number Globals::* f) {
    Globals::Entry e;
    e.name = n;
    e.field = f;
    t.push_back(e);
  };
  plain("BONUS", &Globals::BONUS);
  plain("TIMER", &Globals::TIMER);
  plain("SHOOTER", &Globals::SHOOTER);
  plain("MINI_TIMER", &Globals::MINI_TIMER);
  plain("baner", &Globals::baner);
  plain("Double", &Globals::Double);
  for (int i = 1; i <= 14; ++i) {
    names.push_back("SPEED" + std::to_string(i));
    Globals::Entry e;
    e.name = names.back();
    e.arr15 = &Globals::SPEED;
    e.index = i;
    t.push_back(e);
  }
  plain("touchPause", &Globals::touchPause);
  plain("winOne", &Globals::winOne);
  plain("restartOne", &Globals::restartOne);
  plain("nexnOne", &Globals::nexnOne);
  plain("lvlsOne", &Globals::lvlsOne);
  plain("starOne", &Globals::starOne);
  plain("starOne1", &Globals::starOne1);
  plain("starOne2", &Globals::starOne2);
  plain("loseOne", &Globals::loseOne);
  plain("restartOne1", &Globals::restartOne1);
  plain("lvlsOne1", &Globals::lvlsOne1);
  plain("menuOne1", &Globals::menuOne1);
  for (int n = 2; n <= 16; ++n) {
    names.push_back("lvl" + std::to_string(n) + "_lock");
    Globals::Entry e;
    e.name = names.back();
    e.arr17 = &Globals::lvl_lock;
    e.index = n;
    t.push_back(e);
  }
  for (int k = 1; k <= 48; ++k) {
    names.push_back("star" + std::to_string(k));
    Globals::Entry e;
    e.name = names.back();
    e.arr49 = &Globals::star;
    e.index = k;
    t.push_back(e);
  }
  for (int n = 1; n <= 16; ++n) {
    names.push_back("lvl" + std::to_string(n) + "_score3");
    Globals::Entry e;
    e.name = names.back();
    e.arr17 = &Globals::lvl_score3;
    e.index = n;
    t.push_back(e);
  }
  return t;
}

}  // namespace

const std::vector<Globals::Entry>& Globals::table() {
  static const std::vector<Entry> t = buildTable();
  return t;
}

Number& Globals::ref(const Entry& e) {
  if (e.field) return this->*e.field;
  if (e.arr15) return (this->*e.arr15)[e.index];
  if (e.arr17) return (this->*e.arr17)[e.index];
  return (this->*e.arr49)[e.index];
}

Number Globals::get(const Entry& e) const { return const_cast<Globals*>(this)->ref(e); }

Number* Globals::find(std::string_view name) {
  for (const Entry& e : table())
    if (e.name == name) return &ref(e);
  return nullptr;
}

}  // namespace skyshot

#include "frontend/state_json.h"

#include <cmath>
#include <cstdio>

#include "engine/world.h"

namespace skyshot {

namespace {

class Json {
 public:
  std::string out;

  void raw(std::string_view s) { out += s; }
  void str(std::string_view s) {
    out += '"';
    for (char c : s) {
      auto u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
      } else if (u < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", u);
        out += buf;
      } else {
        out += c;
      }
    }
    out += '"';
  }
  void integer(long long v) { out += std::to_string(v); }
  /// A number; whole numbers without a fraction.
  void number(double v) {
    if (!std::isfinite(v)) {
      out += "0";
      return;
    }
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
      integer(static_cast<long long>(v));
      return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    out += buf;
  }
  /// A position or scale: always with a fraction, as in 102.0.
  void real(double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[32];
    if (v == std::floor(v) && std::fabs(v) < 1e15)
      std::snprintf(buf, sizeof buf, "%.1f", v);
    else
      std::snprintf(buf, sizeof buf, "%.17g", v);
    out += buf;
  }
  void key(std::string_view k) {
    str(k);
    out += ": ";
  }
  void rgb(Rgb c) {
    out += '[';
    integer(c.r);
    out += ", ";
    integer(c.g);
    out += ", ";
    integer(c.b);
    out += ']';
  }
};

class VarWriter final : public VarSink {
 public:
  explicit VarWriter(Json& j) : j_(j) {}
  void add(std::string_view name, double value) override {
    if (!first_) j_.raw(", ");
    first_ = false;
    j_.key(name);
    j_.number(value);
  }

 private:
  Json& j_;
  bool first_ = true;
};

const char* eventName(Event::Kind k) {
  switch (k) {
    case Event::Kind::Room: return "room";
    case Event::Kind::Sound: return "sound";
    case Event::Kind::AdShow: return "ad_show";
    case Event::Kind::AdHide: return "ad_hide";
    case Event::Kind::Url: return "url";
    case Event::Kind::Haptic: return "haptic";
    case Event::Kind::StoreRead: return "store_read";
    case Event::Kind::StoreWrite: return "store_write";
  }
  return "?";
}

}  // namespace

std::string stateJson(const World& world, const AimPoint& aim, const EventLog& events,
                      uint64_t eventsDropped) {
  Json j;
  j.out.reserve(4096);
  j.raw("{");
  j.key("frame");
  j.integer(static_cast<long long>(world.frame()));
  j.raw(", ");
  j.key("room");
  j.str(world.roomName());

  j.raw(", ");
  j.key("aim");
  j.raw("{");
  j.key("x");
  j.real(aim.x);
  j.raw(", ");
  j.key("y");
  j.real(aim.y);
  j.raw(", ");
  j.key("shown");
  j.raw(aim.shown ? "true" : "false");
  j.raw("}");

  j.raw(", ");
  j.key("globals");
  j.raw("{");
  bool first = true;
  for (const Globals::Entry& e : Globals::table()) {
    if (!first) j.raw(", ");
    first = false;
    j.key(e.name);
    j.integer(world.g().get(e));
  }
  j.raw("}");

  j.raw(", ");
  j.key("instances");
  j.raw("[");
  first = true;
  world.forEachInstance([&](const Instance& in) {
    if (!first) j.raw(", ");
    first = false;
    j.raw("{");
    j.key("id");
    j.integer(static_cast<long long>(in.serial()));
    j.raw(", ");
    j.key("object");
    j.str(in.object());
    j.raw(", ");
    j.key("x");
    j.real(in.x);
    j.raw(", ");
    j.key("y");
    j.real(in.y);
    j.raw(", ");
    j.key("active");
    j.raw(in.active() ? "true" : "false");
    j.raw(", ");
    j.key("scale");
    j.real(in.scale);
    j.raw(", ");
    j.key("vars");
    j.raw("{");
    VarWriter vars(j);
    in.vars(vars);
    j.raw("}, ");
    j.key("countdowns");
    j.raw("{");
    bool firstCountdown = true;
    for (int n = 0; n < kCountdowns; ++n) {
      if (in.countdownLeft(n) <= 0) continue;
      if (!firstCountdown) j.raw(", ");
      firstCountdown = false;
      j.key(std::to_string(n));
      j.integer(in.countdownLeft(n));
    }
    j.raw("}}");
  });
  j.raw("]");

  j.raw(", ");
  j.key("draws");
  j.raw("[");
  first = true;
  const Manifest* sprites = world.registry().manifest();  // names the drawn sprites
  const DrawList& picture = world.picture();
  for (const DrawCmd& c : picture.commands()) {
    if (!first) j.raw(", ");
    first = false;
    j.raw("{");
    if (c.kind == DrawCmd::Kind::Text) {
      j.key("kind");
      j.str("text");
      j.raw(", ");
      j.key("font");
      j.str(c.font(picture));
      j.raw(", ");
      j.key("rgb");
      j.rgb(c.color);
      j.raw(", ");
      j.key("alpha");
      j.number(c.alpha(picture));
      j.raw(", ");
      j.key("x");
      j.number(c.x);
      j.raw(", ");
      j.key("y");
      j.number(c.y);
      j.raw(", ");
      j.key("text");
      j.str(c.text(picture));
    } else {
      j.key("kind");
      j.str("sprite");
      j.raw(", ");
      j.key("object");
      j.str(sprites ? sprites->name(c.sprite) : std::string_view());
      j.raw(", ");
      j.key("x");
      j.real(c.x);
      j.raw(", ");
      j.key("y");
      j.real(c.y);
      j.raw(", ");
      j.key("scale");
      j.real(c.scale);
      j.raw(", ");
      j.key("tint");
      j.rgb(c.color);
    }
    j.raw("}");
  }
  j.raw("]");

  j.raw(", ");
  j.key("events");
  j.raw("[");
  first = true;
  for (const Event& e : events) {
    if (!first) j.raw(", ");
    first = false;
    j.raw("{");
    j.key("frame");
    j.integer(static_cast<long long>(e.frame));
    j.raw(", ");
    j.key("kind");
    j.str(eventName(e.kind));
    switch (e.kind) {
      case Event::Kind::Room:
        j.raw(", ");
        j.key("name");
        j.str(e.text);
        break;
      case Event::Kind::Sound:
      case Event::Kind::Haptic:
        j.raw(", ");
        j.key("id");
        j.integer(e.id);
        break;
      case Event::Kind::AdShow:
        j.raw(", ");
        j.key("slot");
        j.integer(e.id);
        j.raw(", ");
        j.key("x");
        j.number(e.x);
        j.raw(", ");
        j.key("y");
        j.number(e.y);
        break;
      case Event::Kind::AdHide:
        j.raw(", ");
        j.key("slot");
        j.integer(e.id);
        break;
      case Event::Kind::Url:
        j.raw(", ");
        j.key("url");
        j.str(e.text);
        break;
      case Event::Kind::StoreRead:
      case Event::Kind::StoreWrite:
        j.raw(", ");
        j.key("key");
        j.str(e.text);
        j.raw(", ");
        j.key("value");
        j.integer(e.value);
        break;
    }
    j.raw("}");
  }
  j.raw("]");
  if (eventsDropped > 0) {
    j.raw(", ");
    j.key("events_dropped");
    j.integer(static_cast<long long>(eventsDropped));
  }
  j.raw("}");
  return std::move(j.out);
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "frontend/state_json.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/stage.h"

namespace skyshot {

namespace {

// Writes one line of JSON. Objects and arrays are opened and closed with
// begin() and end(); field() and item() put the ", " before every member but
// the first, so no caller keeps count.
class Json {
 public:
  std::string out;

  // The new level is marked as having no member, so its first item() writes no comma. The
  // outermost bracket sits at depth 1, and item() belongs only inside an open bracket.
  Json& begin(char bracket) {
    out += bracket;
    first_[++depth_] = true;
    return *this;
  }
  // The bracket is not checked against the one that opened the level, so the caller must pass its
  // partner. The outer level's mark is already false, so its next member gets a comma.
  void end(char bracket) {
    out += bracket;
    --depth_;
  }
  /// The next member of the object being written: its key, then its value.
  Json& field(std::string_view key) {
    item();
    str(key);
    out += ": ";
    return *this;
  }
  /// The next element of the array being written.
  Json& item() {
    if (!first_[depth_]) out += ", ";
    first_[depth_] = false;
    return *this;
  }

  void str(std::string_view s) {
    out += '"';
    for (char c : s) {
      // Where char is signed, bytes from 0x80 up would be negative and pass for control
      // characters; as unsigned they reach the last branch and UTF-8 text goes through unchanged.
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
  void boolean(bool v) { out += v ? "true" : "false"; }
  void integer(long long v) { out += std::to_string(v); }
  /// A number; whole numbers without a fraction.
  void number(double v) {
    // JSON has no way to write infinity or NaN, so either becomes 0 and the line still parses.
    if (!std::isfinite(v)) {
      out += "0";
      return;
    }
    // Below 1e15 the cast to long long cannot overflow and a double holds whole numbers exactly:
    // 3.0 is written as 3, while 0.5 goes on to the format below.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
      integer(static_cast<long long>(v));
      return;
    }
    char buf[32];
    // Seventeen significant digits are enough to read the same double back, at the price of 0.1
    // appearing as 0.10000000000000001.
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
  void rgb(Rgb c) {
    begin('[');
    item().integer(c.r);
    item().integer(c.g);
    item().integer(c.b);
    end(']');
  }

 private:
  // Whether the object or array open at each depth has no member yet; the
  // state line nests four deep at most.
  std::array<bool, 8> first_{};
  size_t depth_ = 0;
};

// Lets an instance list its variables without knowing about JSON: each add() becomes a member of
// whichever object is open in j_ at that moment. It holds only a reference, so the Json must
// outlive it.
class VarWriter final : public VarSink {
 public:
  explicit VarWriter(Json& j) : j_(j) {}
  void add(std::string_view name, double value) override { j_.field(name).number(value); }

 private:
  Json& j_;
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
  // Reached only by a value outside the cases above, since each of them returns.
  return "?";
}

}  // namespace

// Builds the whole line in one pass, in a fixed order of members. Each begin() needs its end()
// before the next sibling field, or that field would land inside the wrong object.
std::string stateJson(const Stage& world, const AimPoint& aim, const EventLog& events,
                      uint64_t eventsDropped) {
  Json j;
  j.out.reserve(4096);
  j.begin('{');
  j.field("frame").integer(static_cast<long long>(world.frame()));
  j.field("room").str(world.roomName());

  j.field("aim").begin('{');
  j.field("x").real(aim.x);
  j.field("y").real(aim.y);
  j.field("shown").boolean(aim.shown);
  j.end('}');

  j.field("globals").begin('{');
  const Globals& g = world.g();
  for (VarId id = 0; id < g.size(); ++id) j.field(g.name(id)).integer(g[id]);
  j.end('}');

  j.field("instances").begin('[');
  world.forEachInstance([&](const Instance& in) {
    j.item().begin('{');
    j.field("id").integer(static_cast<long long>(in.serial()));
    j.field("object").str(in.object());
    j.field("x").real(in.x);
    j.field("y").real(in.y);
    j.field("active").boolean(in.active());
    j.field("scale").real(in.scale);
    j.field("vars").begin('{');
    VarWriter vars(j);
    in.vars(vars);
    j.end('}');
    j.field("countdowns").begin('{');
    // Only countdowns still running are listed, keyed by their index: if number 2 has 15 left and
    // the others none, the object is {"2": 15}.
    for (int n = 0; n < kCountdowns; ++n)
      if (in.countdownLeft(n) > 0) j.field(std::to_string(n)).integer(in.countdownLeft(n));
    j.end('}');
    j.end('}');
  });
  j.end(']');

  j.field("draws").begin('[');
  const Manifest* sprites = world.registry().manifest();  // names the drawn sprites
  const DrawList& picture = world.picture();
  for (const DrawCmd& c : picture.commands()) {
    // Text and sprite entries differ in their members and in number style: a text at x 102 is
    // written as 102, a sprite there as 102.0.
    j.item().begin('{');
    if (c.kind == DrawCmd::Kind::Text) {
      j.field("kind").str("text");
      j.field("font").str(c.font(picture));
      j.field("rgb").rgb(c.color);
      j.field("alpha").number(c.alpha(picture));
      j.field("x").number(c.x);
      j.field("y").number(c.y);
      j.field("text").str(c.text(picture));
    } else {
      j.field("kind").str("sprite");
      // Without a manifest the name is an empty string, so the member is still present.
      j.field("object").str(sprites ? sprites->name(c.sprite) : std::string_view());
      j.field("x").real(c.x);
      j.field("y").real(c.y);
      j.field("scale").real(c.scale);
      j.field("tint").rgb(c.color);
    }
    j.end('}');
  }
  j.end(']');

  j.field("events").begin('[');
  for (const Event& e : events) {
    j.item().begin('{');
    j.field("frame").integer(static_cast<long long>(e.frame));
    j.field("kind").str(eventName(e.kind));
    // Frame and kind are already written for every event; the cases add only what that kind
    // carries.
    switch (e.kind) {
      case Event::Kind::Room:
        j.field("name").str(e.text);
        break;
      case Event::Kind::Sound:
      case Event::Kind::Haptic:
        j.field("id").integer(e.id);
        break;
      case Event::Kind::AdShow:
        j.field("slot").integer(e.id);
        j.field("x").number(e.x);
        j.field("y").number(e.y);
        break;
      case Event::Kind::AdHide:
        j.field("slot").integer(e.id);
        break;
      case Event::Kind::Url:
        j.field("url").str(e.text);
        break;
      case Event::Kind::StoreRead:
      case Event::Kind::StoreWrite:
        j.field("key").str(e.text);
        j.field("value").integer(e.value);
        break;
    }
    j.end('}');
  }
  j.end(']');
  // Present only when events were dropped, so a reader must take its absence as zero.
  if (eventsDropped > 0) j.field("events_dropped").integer(static_cast<long long>(eventsDropped));
  j.end('}');
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // string would be copied.
  return std::move(j.out);
}

}  // namespace skyshot

#include "backends/headless/recorder.h"

namespace skyshot {

Platform Recorder::platform(IniStore& store, std::string saveDir) {
  haptics_.owner = this;
  return {.audio = this, .ads = this, .browser = this, .haptics = &haptics_,
          .display = this, .store = &store, .trace = this, .saveDir = std::move(saveDir)};
}

Event& Recorder::push(Event::Kind kind, int id) {
  Event& e = events_.emplace_back();
  e.kind = kind;
  e.frame = clock_ ? clock_() : 0;
  e.id = id;
  return e;
}

void Recorder::show(int slot, double x, double y) {
  Event& e = push(Event::Kind::AdShow, slot);
  e.x = x;
  e.y = y;
}

void Recorder::open(std::string_view url) { push(Event::Kind::Url).text = url; }

void Recorder::room(std::string_view name) { push(Event::Kind::Room).text = name; }

void Recorder::storeRead(std::string_view key, long long value) {
  Event& e = push(Event::Kind::StoreRead);
  e.text = key;
  e.value = value;
}

void Recorder::storeWrite(std::string_view key, long long value) {
  Event& e = push(Event::Kind::StoreWrite);
  e.text = key;
  e.value = value;
}

EventLog Recorder::take() {
  EventLog out;
  out.swap(events_);
  return out;
}

}  // namespace skyshot

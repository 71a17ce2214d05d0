// SPDX-License-Identifier: MIT
#include "backends/event_recorder.h"

namespace skyshot {

// The reference returned points into the log, so callers fill in the other fields at once, before
// another push or take() can erase or move the event.
Event& EventRecorder::push(Event::Kind kind, int id) {
  if (maxEvents_ > 0 && events_.size() >= maxEvents_) {  // nobody is reading: keep the newer half
    // With a limit of 5, the 2 oldest go and the new event makes 4.
    events_.erase(events_.begin(), events_.begin() + static_cast<ptrdiff_t>(maxEvents_ / 2));
    dropped_ += maxEvents_ / 2;
  }
  Event& e = events_.emplace_back();
  e.kind = kind;
  // Until a clock is set, events carry frame 0.
  e.frame = clock_ ? clock_() : 0;
  e.id = id;
  return e;
}

void EventRecorder::adShow(int slot, double x, double y) {
  Event& e = push(Event::Kind::AdShow, slot);
  e.x = x;
  e.y = y;
}

void EventRecorder::store(Event::Kind kind, std::string_view key, long long value) {
  Event& e = push(kind);
  e.text = key;
  e.value = value;
}

void EventRecorder::storeRead(std::string_view key, long long value) {
  store(Event::Kind::StoreRead, key, value);
}

void EventRecorder::storeWrite(std::string_view key, long long value) {
  store(Event::Kind::StoreWrite, key, value);
}

EventLog EventRecorder::take() {
  EventLog out;
  // Swapping with an empty log keeps the clock and the limit for later events.
  out.swap(events_);
  dropped_ = 0;
  return out;
}

}  // namespace skyshot

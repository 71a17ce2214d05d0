// SPDX-License-Identifier: MIT
// The log of what the services were asked to do, each event stamped with the
// frame it happened in: the headless backend's record (what the sim prints and
// the tests read) and the web's (what the page's test hook reads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/event_log.h"
#include "engine/services.h"

namespace skyshot {

class EventRecorder : public Trace {
 public:
  /// A log of at most `maxEvents` events (0: no limit). A full log drops its
  /// older half, so that a log nobody reads stays small.
  explicit EventRecorder(size_t maxEvents = 0) : maxEvents_(maxEvents) {}

  /// Where events get their frame number from (frames run so far).
  void setClock(std::function<uint64_t()> clock) { clock_ = std::move(clock); }
  /// Adds an event of `kind` with `id` and returns it for its other fields.
  Event& push(Event::Kind kind, int id = 0);

  /// Sound `sound` was played.
  void sound(int sound) { push(Event::Kind::Sound, sound); }
  /// Ad slot `slot` was shown at display position (x, y).
  void adShow(int slot, double x, double y);
  /// Ad slot `slot` was hidden.
  void adHide(int slot) { push(Event::Kind::AdHide, slot); }
  /// `url` was asked to open.
  void url(std::string_view url) { push(Event::Kind::Url).text = url; }
  /// Haptic effect `effect` was played.
  void haptic(int effect) { push(Event::Kind::Haptic, effect); }

  void room(std::string_view name) override { push(Event::Kind::Room).text = name; }
  void storeRead(std::string_view key, long long value) override;
  void storeWrite(std::string_view key, long long value) override;

  /// The events recorded so far, oldest first.
  const EventLog& events() const { return events_; }
  /// Hands over the events recorded so far and forgets them (and the count of
  /// those dropped).
  EventLog take();
  /// Events dropped to keep the log small since the last take().
  uint64_t dropped() const { return dropped_; }

 private:
  void store(Event::Kind kind, std::string_view key, long long value);

  size_t maxEvents_;
  std::function<uint64_t()> clock_;
  EventLog events_;
  uint64_t dropped_ = 0;
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The headless backend: every service call is recorded as an event, nothing
// reaches a device. The sim and the tests read the events.
#pragma once

#include <functional>

#include "backends/event_recorder.h"
#include "engine/event_log.h"
#include "engine/services.h"

namespace skyshot {

class Recorder final : public Audio, public Ads, public Browser, public Display,
                       public Trace {
 public:
  explicit Recorder(int displayWidth = kRoomWidth) : width_(displayWidth), log_(kMaxEvents) {}

  /// A log nobody reads keeps at most this many events: when full, the older
  /// half goes.
  static constexpr size_t kMaxEvents = 20000;

  /// Where events get their frame number from (frames run so far).
  void setClock(std::function<uint64_t()> clock) { log_.setClock(std::move(clock)); }
  /// A Platform with every service but the store pointing here.
  Platform platform(IniStore& store, std::string saveDir);

  void play(int sound) override { log_.sound(sound); }
  void show(int slot, double x, double y) override { log_.adShow(slot, x, y); }
  void hide(int slot) override { log_.adHide(slot); }
  void open(std::string_view url) override { log_.url(url); }
  int width() const override { return width_; }
  void room(std::string_view name) override { log_.room(name); }
  void storeRead(std::string_view key, long long value) override { log_.storeRead(key, value); }
  void storeWrite(std::string_view key, long long value) override { log_.storeWrite(key, value); }

  /// The events recorded so far, oldest first.
  const EventLog& events() const { return log_.events(); }
  /// Hands over the events recorded so far and forgets them.
  EventLog take() { return log_.take(); }
  /// Events dropped, oldest first, since the last take().
  uint64_t dropped() const { return log_.dropped(); }

 private:
  struct HapticsPart final : Haptics {
    EventRecorder* log = nullptr;
    void play(int effect) override { log->haptic(effect); }
  };

  int width_;
  EventRecorder log_;
  HapticsPart haptics_;
};

}  // namespace skyshot

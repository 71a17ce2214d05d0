// The headless backend: every service call is recorded as an event, nothing
// reaches a device. The sim and the tests read the events.
#pragma once

#include <functional>

#include "engine/event_log.h"
#include "engine/services.h"

namespace skyshot {

class Recorder final : public Audio, public Ads, public Browser, public Display,
                       public Trace {
 public:
  explicit Recorder(int displayWidth = kRoomWidth) : width_(displayWidth) {}

  /// Where events get their frame number from (frames run so far).
  void setClock(std::function<uint64_t()> clock) { clock_ = std::move(clock); }
  /// A Platform with every service but the store pointing here.
  Platform platform(IniStore& store, std::string saveDir);

  void play(int sound) override { push(Event::Kind::Sound, sound); }
  void show(int slot, double x, double y) override;
  void hide(int slot) override { push(Event::Kind::AdHide, slot); }
  void open(std::string_view url) override;
  int width() const override { return width_; }
  void room(std::string_view name) override;
  void storeRead(std::string_view key, long long value) override;
  void storeWrite(std::string_view key, long long value) override;

  const EventLog& events() const { return events_; }
  /// Hands over the events recorded so far and forgets them.
  EventLog take();

 private:
  struct HapticsPart final : Haptics {
    Recorder* owner = nullptr;
    void play(int effect) override { owner->push(Event::Kind::Haptic, effect); }
  };
  Event& push(Event::Kind kind, int id = 0);

  int width_;
  std::function<uint64_t()> clock_;
  EventLog events_;
  HapticsPart haptics_;
};

}  // namespace skyshot

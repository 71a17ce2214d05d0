// SPDX-License-Identifier: MIT
// The browser's services: Web Audio on one channel, house-ad placeholders,
// window.open for links, navigator.vibrate, the window's width. Every call is
// also written to an event log, so the page's test hook can report the same
// events as the sim.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "backends/event_recorder.h"
#include "engine/event_log.h"
#include "engine/services.h"

namespace skyshot {

/// The events of the services, stamped with the frame they happened in; at
/// most kMaxEvents are kept between two reads of the page's test hook.
class WebEvents final : public EventRecorder {
 public:
  /// Most events kept between two reads; a full log drops its older half.
  static constexpr size_t kMaxEvents = 4096;

  WebEvents() : EventRecorder(kMaxEvents) {}
};

/// Sound 0 (the click) and sound 1 (the shot), made in code and played by Web
/// Audio; a new sound cuts off the one playing. Silent until the page has
/// unlocked audio with the first tap.
class WebAudio final : public Audio {
 public:
  explicit WebAudio(WebEvents& events);
  void play(int sound) override;

 private:
  WebEvents& events_;
};

/// The house-ad placeholders, in display (CSS) pixels, drawn over the game.
class WebAds final : public Ads {
 public:
  struct Slot {
    bool shown = false;
    double x = 0, y = 0;
  };
  static constexpr int kSlots = kAdSlotCount;
  /// A slot's size in display pixels (slot 1, the loading screen's, is 360 x 60).
  static std::array<int, 2> slotSize(int slot) {
    return slot == kAdSlotLoading ? std::array<int, 2>{360, 60} : std::array<int, 2>{320, 50};
  }

  explicit WebAds(WebEvents& events) : events_(events) {}
  void show(int slot, double x, double y) override;
  void hide(int slot) override;
  const std::array<Slot, kSlots>& slots() const { return slots_; }

 private:
  WebEvents& events_;
  std::array<Slot, kSlots> slots_{};
};

/// Opens http and https addresses in a new window, without an opener.
class WebBrowser final : public Browser {
 public:
  explicit WebBrowser(WebEvents& events) : events_(events) {}
  void open(std::string_view url) override;

 private:
  WebEvents& events_;
};

/// Effect kTapHaptic (a tap on a plane) is a short vibration where the device has one.
class WebHaptics final : public Haptics {
 public:
  explicit WebHaptics(WebEvents& events) : events_(events) {}
  void play(int effect) override;

 private:
  WebEvents& events_;
};

/// The window's width in CSS pixels.
class WebDisplay final : public Display {
 public:
  int width() const override;
};

}  // namespace skyshot

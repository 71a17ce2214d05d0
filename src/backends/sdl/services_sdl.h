// SPDX-License-Identifier: MIT
// The desktop's services: sound on one channel, house-ad placeholders, the web
// browser, controller rumble and the window's width.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/services.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

namespace skyshot {

class Painter;

/// One channel: a new sound cuts off the one playing. Without an audio device
/// the game runs silent (after one warning on stderr).
class SdlAudio final : public Audio {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  /// Opens the default output device and makes the two sounds (probing the
  /// sound system takes a while: the desktop does it once its first frame is
  /// on screen). Until then, and without a device, sounds are dropped.
  void open();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(int sound) override;
  /// Silences (and stops) or restores the sound.
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  /// The loudness of what plays from now on, 0 (silent) .. 10 (as made).
  void setVolume(int volume);
  /// True when sound reaches a device.
  bool hasDevice() const { return device_ != 0; }

 private:
  uint32_t device_ = 0;
  std::vector<std::vector<int16_t>> sounds_;
  bool muted_ = false;
  int volume_ = 10;
  bool opened_ = false;
};

/// House-ad placeholders in display pixels (the window's own pixels), drawn
/// over the game where a slot is shown.
class SdlAds final : public Ads {
 public:
  /// A slot's size in display pixels.
  struct Size {
    int w, h;
  };
  static constexpr int kSlots = kAdSlotCount;
  /// The size of a slot's placeholder (slot 1, the loading screen's, is 360 x 60).
  static Size slotSize(int slot);

  void show(int slot, double x, double y) override;
  void hide(int slot) override;
  /// True while `slot` is shown.
  bool shown(int slot) const;
  /// Draws the shown slots; `pixelRatio` is output pixels per display pixel.
  void draw(SDL_Renderer* renderer, Painter& painter, double pixelRatio) const;

 private:
  struct Slot {
    bool shown = false;
    double x = 0, y = 0;
  };
  std::array<Slot, kSlots> slots_{};
};

/// Opens web addresses in the user's browser, never through a shell, and only
/// http and https addresses.
class SdlBrowser final : public Browser {
 public:
  void open(std::string_view url) override;
};

/// Effect kTapHaptic is a short rumble of a connected game controller; without one,
/// nothing happens.
class SdlHaptics final : public Haptics {
 public:
  /// Starts the controller subsystem and opens the first controller, if any.
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void play(int effect) override;
  /// Follows controllers being plugged in and out.
  void handleEvent(const SDL_Event& event);

 private:
  void openFirst();
  _SDL_GameController* pad_ = nullptr;
  bool started_ = false;
};

/// The window's width in display pixels.
class SdlDisplay final : public Display {
 public:
  explicit SdlDisplay(SDL_Window* window) : window_(window) {}
  int width() const override;

 private:
  SDL_Window* window_;
};

}  // namespace skyshot

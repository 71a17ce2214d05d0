// SPDX-License-Identifier: MIT
// The services the game core asks of the outside world. The core only ever talks
// to these interfaces; backends (headless, sdl, web) implement them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skyshot {

/// The logical size of every room and of the picture, in room pixels.
inline constexpr int kRoomWidth = 960;
inline constexpr int kRoomHeight = 540;

/// The sounds of the music channel.
inline constexpr int kClickSound = 0;  ///< every button's click
inline constexpr int kShotSound = 1;   ///< the gun's shot
inline constexpr int kSoundCount = 2;

/// The ad slots.
inline constexpr int kAdSlotMenu = 0;     ///< shown under the main menu's play button
inline constexpr int kAdSlotLoading = 1;  ///< the rectangle shown while a level loads (360 x 60)
inline constexpr int kAdSlotPanels = 2;   ///< hidden by the end panels' buttons
inline constexpr int kAdSlotCount = 3;

/// The one haptic effect the game plays: a short buzz for a tap on a plane.
inline constexpr int kTapHaptic = 44;

/// A colour, each channel 0 to 255.
struct Rgb {
  uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(Rgb p, Rgb q) { return p.r == q.r && p.g == q.g && p.b == q.b; }
};

inline constexpr Rgb kWhite{255, 255, 255};

/// The one music channel: a new sound stops the one playing.
class Audio {
 public:
  virtual ~Audio() = default;
  /// Plays sound n once (kClickSound, kShotSound), cutting off what plays.
  virtual void play(int sound) = 0;
};

/// Numbered ad slots, placed in display pixels. Hiding a hidden slot is harmless.
class Ads {
 public:
  virtual ~Ads() = default;
  virtual void show(int slot, double x, double y) = 0;
  virtual void hide(int slot) = 0;
};

/// Opens a full address in a new browser window. Only http and https addresses
/// are ever opened; backends refuse anything else and never use a shell.
class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(std::string_view url) = 0;
};

/// Plays a numbered haptic effect; nothing is returned.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void play(int effect) = 0;
};

/// The display's width in pixels.
class Display {
 public:
  virtual ~Display() = default;
  virtual int width() const = 0;
};

/// A key/value INI store: open a file, read and write whole numbers by section
/// and key, close (which saves what was written).
class IniStore {
 public:
  virtual ~IniStore() = default;
  virtual void open(const std::string& path) = 0;
  virtual long long read(std::string_view section, std::string_view key, long long fallback) = 0;
  virtual void write(std::string_view section, std::string_view key, long long value) = 0;
  virtual void close() = 0;
  /// Called when a room starts: a store that caches may look for a file
  /// changed behind its back here (and only here).
  virtual void refresh() {}
  /// Called once at start with the progress file's path: a store may read it
  /// ahead and tidy up after a save that was killed.
  virtual void preload(const std::string& /*path*/) {}
  /// Empty while all is well; else one line for the player saying that (and
  /// why) progress cannot be saved just now. The game never reads it; the
  /// apps show it outside the game's picture.
  virtual std::string problem() const { return {}; }
};

/// What happened inside the core that the headless driver reports but that is
/// no service call: room starts and progress-store accesses.
class Trace {
 public:
  virtual ~Trace() = default;
  virtual void room(std::string_view /*name*/) {}
  virtual void storeRead(std::string_view /*key*/, long long /*value*/) {}
  virtual void storeWrite(std::string_view /*key*/, long long /*value*/) {}
};

/// Everything the core may use from outside. Every pointer is set (backends
/// that lack a service hand in one of the null services below).
struct Platform {
  Audio* audio = nullptr;
  Ads* ads = nullptr;
  Browser* browser = nullptr;
  Haptics* haptics = nullptr;
  Display* display = nullptr;
  IniStore* store = nullptr;
  Trace* trace = nullptr;
  std::string saveDir = ".";  ///< where the progress file lives
};

/// Services that do nothing, for backends and tests that need no such service.
struct NullServices final : Audio, Ads, Browser, Haptics, Display, Trace {
  void play(int) override {}
  void show(int, double, double) override {}
  void hide(int) override {}
  void open(std::string_view) override {}
  int width() const override { return kRoomWidth; }
};

/// True for an address that may reach a browser: http:// or https:// followed by
/// a host, with no spaces or control characters anywhere.
bool isSafeWebAddress(std::string_view url);

}  // namespace skyshot

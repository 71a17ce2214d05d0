// SPDX-License-Identifier: MIT
#include "frontend/settings.h"

#include <climits>

namespace skyshot {

namespace {

// Loads and stores the player's settings as integers in one INI section, with switches as 0 or 1.
// Reading and writing each open the store, go through the keys and close it again, so both must
// use the same key names. Reading checks every value and otherwise keeps the default that a fresh
// Settings holds.
constexpr std::string_view kSection = "Settings";
// Lies below every lower bound used here and is neither 0 nor 1, so an absent key fails the same
// checks as a bad value.
constexpr long long kMissing = LLONG_MIN;
// A window smaller than this or larger than any screen is no place to restore.
constexpr long long kMinSide = 120, kMaxSide = 16384;
// Positions further out than this are no screen's.
constexpr long long kMaxOffset = 65536;
// The loudest volume step.
constexpr long long kMaxVolumeSetting = 10;

// A switch stored as 0 or 1; anything else is the default.
bool readSwitch(IniStore& store, std::string_view key, bool fallback) {
  const long long v = store.read(kSection, key, kMissing);
  return v == 0 || v == 1 ? v == 1 : fallback;
}

// Leaves out untouched on failure, which is how volume keeps its default. The range is checked
// before the value is narrowed to int.
bool readInRange(IniStore& store, std::string_view key, long long lo, long long hi, int& out) {
  const long long v = store.read(kSection, key, kMissing);
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::string settingsPath(const std::string& saveDir) {
  return saveDir + "/" + std::string(kSettingsFile);
}

Settings readSettings(IniStore& store, const std::string& path) {
  Settings s;
  store.open(path);
  s.muted = readSwitch(store, "muted", s.muted);
  s.fullscreen = readSwitch(store, "fullscreen", s.fullscreen);
  s.tapGuard = readSwitch(store, "tap_guard", s.tapGuard);
  readInRange(store, "volume", 0, kMaxVolumeSetting, s.volume);
  WindowPlace w;
  // The place is taken whole or not at all: a stored width of 100 is under 120, so s.window stays
  // empty even when x and y were good.
  if (readInRange(store, "window_x", -kMaxOffset, kMaxOffset, w.x) &&
      readInRange(store, "window_y", -kMaxOffset, kMaxOffset, w.y) &&
      readInRange(store, "window_width", kMinSide, kMaxSide, w.width) &&
      readInRange(store, "window_height", kMinSide, kMaxSide, w.height))
    s.window = w;
  store.close();
  return s;
}

void writeSettings(IniStore& store, const std::string& path, const Settings& s,
                   const Settings* before) {
  store.open(path);
  if (!before || before->muted != s.muted) store.write(kSection, "muted", s.muted ? 1 : 0);
  if (!before || before->fullscreen != s.fullscreen)
    store.write(kSection, "fullscreen", s.fullscreen ? 1 : 0);
  if (!before || before->tapGuard != s.tapGuard)
    store.write(kSection, "tap_guard", s.tapGuard ? 1 : 0);
  if (!before || before->volume != s.volume) store.write(kSection, "volume", s.volume);
  // Without a window nothing is written, and a place already stored stays. One changed number
  // rewrites all four.
  if (s.window && (!before || before->window != s.window)) {
    store.write(kSection, "window_x", s.window->x);
    store.write(kSection, "window_y", s.window->y);
    store.write(kSection, "window_width", s.window->width);
    store.write(kSection, "window_height", s.window->height);
  }
  store.close();
}

}  // namespace skyshot

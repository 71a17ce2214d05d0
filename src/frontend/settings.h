// SPDX-License-Identifier: MIT
// The player's settings that outlive a run: the sound muted or not, fullscreen
// or not, the double-tap guard on or off, and on the desktop where the window stood and how big it was. They
// live in a file of their own beside the progress file (settings.ini), read
// and written through an INI store; the progress file is never touched.
//
// Reading never fails: a missing or unreadable file, a garbled line or a value
// out of range gives that setting's default, and the game starts as usual.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services.h"

namespace skyshot {

/// The settings file's name in the save folder.
inline constexpr std::string_view kSettingsFile = "settings.ini";

/// The window's place on the desktop, in screen coordinates.
struct WindowPlace {
  int x = 0, y = 0;
  int width = kRoomWidth, height = kRoomHeight;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

/// What the player chose last time.
struct Settings {
  bool muted = false;
  int volume = 10;  ///< sound volume steps, 0 .. 10
  bool fullscreen = false;
  bool tapGuard = true;  ///< the double-tap guard (G turns it off)
  std::optional<WindowPlace> window;  ///< none: the window opens where the system puts it
  friend bool operator==(const Settings&, const Settings&) = default;
};

/// The settings file in this save folder.
std::string settingsPath(const std::string& saveDir);
/// The settings stored at path, each missing or unusable one at its default.
Settings readSettings(IniStore& store, const std::string& path);
/// Stores the settings at path (the store saves them when it closes); with
/// `before` (what the file was read or last saved as) only those that differ.
void writeSettings(IniStore& store, const std::string& path, const Settings& settings,
                   const Settings* before = nullptr);

}  // namespace skyshot

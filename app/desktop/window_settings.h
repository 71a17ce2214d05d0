// SPDX-License-Identifier: MIT
// The desktop's remembered settings: read from settings.ini in the save folder
// when the game starts, put on the window before it is shown, and written
// (durably, like the progress file, and never into it) whenever the player
// mutes, unmutes or toggles fullscreen, and when the game closes. Only what
// changed is written, so a second game's later choice of the others stays.
// A save that fails is told along the bottom of the window and tried again
// at the next change.
#pragma once

#include <string>

#include "backends/file/file_ini_store.h"
#include "frontend/settings.h"

struct SDL_Window;

namespace skyshot {

/// The settings file of one run of the desktop game.
class WindowSettings {
 public:
  /// Reads the settings in this save folder (defaults for what is missing or
  /// unusable). With no save folder ("") nothing is read or written.
  explicit WindowSettings(const std::string& saveDir);

  const Settings& settings() const { return settings_; }

  /// Puts the hidden window at its remembered place and size, when that place
  /// is still on one of the screens (the window opens fullscreen by itself).
  void restore(SDL_Window* window);
  /// Notes the window's place and size while it is a plain window (not
  /// fullscreen, maximised or minimised): call after it moved or was resized.
  void noteWindow(SDL_Window* window);
  /// Records the sound's and the screen's state and saves when they changed.
  void setMuted(bool muted);
  void setFullscreen(bool fullscreen);
  void setTapGuard(bool on);
  void setVolume(int volume);
  /// Saves the settings as they stand (at the end of the run).
  void save();
  /// Empty while the settings are saved; else the player's line on why not.
  std::string problem() const { return store_.problem(); }

 private:
  FileIniStore store_;
  std::string path_;
  Settings settings_;
  Settings saved_;
};

}  // namespace skyshot

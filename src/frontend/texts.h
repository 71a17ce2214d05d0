// SPDX-License-Identifier: MIT
// Every word the shells and the frontend show a player, in one place, so that
// a translation has one file to change. The game's own rooms keep their texts
// where they are drawn ("LOADING...", "Double Kill"): those are the game's.
#pragma once

#include <string>
#include <string_view>

namespace skyshot::texts {

// ---- sounds and settings ----
inline constexpr std::string_view kSoundOff = "SOUND OFF";  ///< the desktop's mute sign
inline constexpr std::string_view kVolume = "VOLUME";       ///< shown when the volume changes

// ---- targets and results ----
inline constexpr std::string_view kLevel = "LEVEL";      ///< "LEVEL 5", over the targets while loading
inline constexpr std::string_view kBest = "BEST";        ///< the kept best score while loading
inline constexpr std::string_view kTargets = "TARGETS";  ///< before the star scores while the start waits
inline constexpr std::string_view kNeed = "NEED";        ///< lose panel: "NEED 450 · YOU HAD 380"
inline constexpr std::string_view kYouHad = "YOU HAD";
inline constexpr std::string_view kNewBest = "NEW BEST!";  ///< win panel, when the kept best is beaten
// The HUD's labels.
inline constexpr std::string_view kScoreLabel = "SCORE";
inline constexpr std::string_view kTimeLabel = "TIME";
inline constexpr std::string_view kShotsLabel = "SHOTS";
/// Between two figures on one line.
inline constexpr std::string_view kSeparator = " \xc2\xb7 ";  // a middle dot

// ---- keys, focus and help ----

/// Where a row of the key table applies.
enum class KeyShells : unsigned { Desktop = 1, Web = 2, Both = 3 };

/// One row of the key table: what it does, the keyboard's keys, the gamepad's
/// buttons (empty: none). The --help texts, the man page, the README, the web
/// page and the controls overlay all list these rows (a test checks they agree).
struct KeyRow {
  std::string_view does;
  std::string_view keyboard;
  std::string_view gamepad;
  KeyShells shells = KeyShells::Both;
};

inline constexpr KeyRow kKeyRows[] = {
    {"move the aim", "arrow keys or W A S D", "left stick or d-pad"},
    {"fine aim", "hold Shift", ""},
    {"shoot / press a button", "Space, Enter or Z", "A or right trigger"},
    {"next / previous button", "Tab / Shift+Tab", "right / left shoulder"},
    {"pause and resume", "Esc or P", "Start or B"},
    {"back / close a page", "Esc", "B"},
    {"restart the level", "R", "Y or Back"},
    {"quit from the main menu", "Esc, then Enter", "B, then A", KeyShells::Desktop},
    {"these controls", "F1 or ?", ""},
    {"sound off / on", "M", ""},
    {"volume down / up", "- / +", "L / R shoulder, paused"},
    {"double-tap guard off / on", "G", ""},
    {"fullscreen", "F11 or Alt+Enter", "", KeyShells::Desktop},
};

inline constexpr std::string_view kHelpTitle = "CONTROLS";
inline constexpr std::string_view kHelpKeyboard = "KEYBOARD";
inline constexpr std::string_view kHelpGamepad = "GAMEPAD";
inline constexpr std::string_view kHelpClose = "F1, ? OR ESC CLOSES";
inline constexpr std::string_view kQuitQuestion = "Quit?";
inline constexpr std::string_view kQuitAnswers = "ENTER / A: YES    ESC / B: NO";
inline constexpr std::string_view kLockedLevel = "LOCKED";
inline constexpr std::string_view kLockedHint = "WIN THE LEVEL BEFORE";
inline constexpr std::string_view kGuardOn = "DOUBLE-TAP GUARD ON";
inline constexpr std::string_view kGuardOff = "DOUBLE-TAP GUARD OFF";

// ---- replays ----

/// The control that starts watching a level's best run (level select, win panel).
inline constexpr std::string_view kWatchBest = "WATCH BEST";
/// Along the bottom while a run is watched.
inline constexpr std::string_view kWatching = "REPLAY";
inline constexpr std::string_view kWatchPaused = "PAUSED";
inline constexpr std::string_view kWatchOver = "THE END";
/// The watching controls along the bottom.
inline constexpr std::string_view kWatchSpeeds[] = {"1x", "2x", "4x"};
inline constexpr std::string_view kWatchPause = "PAUSE";
inline constexpr std::string_view kWatchPlay = "PLAY";
inline constexpr std::string_view kWatchLeave = "LEAVE";

// ---- saving ----

/// Along the bottom while settings cannot be saved; `why` says what stops it
/// ("settings.ini is read-only", "the disk is full").
inline std::string settingsNotSaved(std::string_view why) {
  return "Settings cannot be saved (" + std::string(why) + "); they are kept until you quit.";
}
/// The browser's notice when storage refuses the settings: full or blocked.
inline constexpr std::string_view kWebSettingsFull =
    "Settings cannot be saved (the browser's storage is full); they are kept until the page is "
    "closed, and saved at the next change.";
inline constexpr std::string_view kWebSettingsBlocked =
    "Settings cannot be saved (storage is blocked); they are kept until the page is closed.";
/// The browser's notice when a settings save works again after failing.
inline constexpr std::string_view kWebSettingsSavedAgain = "Settings are being saved again.";
/// Along the bottom when the game has no save folder at all.
inline constexpr std::string_view kNoSaveFolder =
    "Progress cannot be saved (there is no save folder); it is kept until you quit.";

}  // namespace skyshot::texts

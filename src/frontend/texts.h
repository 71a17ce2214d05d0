// SPDX-License-Identifier: MIT
// Every word the shells and the frontend show a player, in one place, so that
// a translation has one file to change. The game's own rooms keep their texts
// where they are drawn ("LOADING...", "Double Kill"): those are the game's.
#pragma once

#include <string>
#include <string_view>

namespace skyshot::texts {

// ---- sounds and settings ----

// ---- targets and results ----

// ---- keys, focus and help ----

// ---- replays ----

// ---- saving ----

/// Along the bottom while settings cannot be saved; `why` says what stops it
/// ("settings.ini is read-only", "the disk is full").
inline std::string settingsNotSaved(std::string_view why) {
  return "Settings cannot be saved (" + std::string(why) + "); they are kept until you quit.";
}
/// Along the bottom when the game has no save folder at all.
inline constexpr std::string_view kNoSaveFolder =
    "Progress cannot be saved (there is no save folder); it is kept until you quit.";

}  // namespace skyshot::texts

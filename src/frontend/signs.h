// SPDX-License-Identifier: MIT
// The signs drawn over the game so that a player sees what counts: each
// level's three star scores on its level select tile and while it loads, how
// many points a lost level lacked, "NEW BEST!" on a win that beats the kept
// best, labels and a backing for the HUD's numbers (drawn again above the
// flyers), a brief ring where a shot hit nothing, the desktop's mute sign and
// the volume for a moment after it changed. The game's rooms know nothing of
// them: they are read from the game and painted after its picture.
#pragma once

#include <cstdint>

#include "engine/globals.h"
#include "engine/overlay.h"

namespace skyshot {

class Game;

/// What the signs show of the sound.
struct SoundState {
  bool muted = false;
  int volume = 10;            ///< 0 .. kMaxVolume
  double changedAt = -1e9;    ///< when the player last changed it (seconds)
};

/// The fonts the signs write in (besides the game's own).
inline constexpr std::string_view kSignFont = "Sign";            ///< small labels, outlined
inline constexpr std::string_view kSignPanelFont = "SignPanel";  ///< on the panels' cards

/// The highest volume step.
inline constexpr int kMaxVolume = 10;

class Signs {
 public:
  /// muteSign: a muted game says so on screen (the desktop; the page has its button).
  explicit Signs(bool muteSign) : muteSign_(muteSign) {}

  /// Looks at the game as it stands at `now` (seconds of a steady clock) and
  /// builds the overlay again. Call after the frames ran and when the sound changed.
  void update(const Game& game, const SoundState& sound, double now);
  /// What to draw over the picture.
  const Overlay& overlay() const { return overlay_; }
  /// Goes up whenever the overlay changed.
  uint64_t generation() const { return generation_; }

  /// How long a miss mark stands, in game frames.
  static constexpr uint64_t kMissFrames = 12;
  /// How long the volume shows after a change, in seconds.
  static constexpr double kVolumeSeconds = 1.5;

 private:
  void levelSelect(const Game& game);
  void level(const Game& game);
  void sound(const SoundState& sound, double now);

  bool muteSign_;
  Overlay overlay_;
  uint64_t generation_ = 0;
  // The best score kept for the level being played, as it stood before its
  // end was judged (the judgement writes the new one): a win above it is a
  // new best.
  int bestLevel_ = 0;
  Number bestBefore_ = 0;
};

}  // namespace skyshot

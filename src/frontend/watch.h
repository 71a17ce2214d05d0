// SPDX-License-Identifier: MIT
// Watching a run: a game of its own (on a store of its own, which the app
// gives: memory, never the player's files) plays the replay frame by frame at
// 30 frames a second times the speed (1x, 2x or 4x), with pause and leave.
// Over its picture the app draws marks(): what is shown (REPLAY, PAUSED), the
// controls along the bottom, the taps, and aim() for the crosshair. The
// controls are pressed with the pointer or with keys: Space or P pauses, Tab
// changes the speed, Esc leaves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/services.h"
#include "frontend/controls.h"
#include "frontend/fixed_step.h"
#include "frontend/overlay_marks.h"
#include "game/replay.h"

namespace skyshot {

class Game;

class Watch {
 public:
  /// Watches `replay` on these services (its store must be one of its own).
  /// ok() is false when the replay's level does not start.
  Watch(const Platform& platform, Replay replay);
  ~Watch();

  bool ok() const;
  /// Runs the frames due at this reading of a steady clock (seconds). The
  /// first reading only sets the clock. Returns how many ran.
  int advance(double nowSeconds);
  /// A pointer press at room pixels: true when it was on a control (the
  /// controls act on the press).
  bool press(double x, double y);
  /// A key went down: true when it worked a control.
  bool key(Key k);

  /// 1, 2 or 4.
  int speed() const { return speed_; }
  void setSpeed(int speed);
  bool paused() const { return paused_; }
  void togglePause();
  /// True once the player asked to leave.
  bool left() const { return left_; }
  /// True once every frame of the run has played.
  bool over() const;
  /// Frames played.
  uint32_t played() const;
  /// The run watched.
  const Replay& replay() const { return replay_; }

  /// The game's picture as it stands.
  const DrawList& picture() const;
  /// Goes up whenever the picture or the marks changed (paint when it moved).
  uint64_t generation() const { return generation_; }
  /// What to draw over the picture: the line along the top, the controls, taps.
  const std::vector<OverlayMark>& marks() const { return marks_; }
  /// Where the crosshair stands: the last pointer input of the run.
  AimPoint aim() const;
  /// Seconds until the next frame is due (for an app that sleeps).
  double secondsToNextFrame() const;

 private:
  void layOut();

  std::unique_ptr<Game> game_;
  Replay replay_;
  std::unique_ptr<ReplayPlayer> player_;
  FixedStep step_;
  double lastSeconds_ = 0;
  bool clockSet_ = false;
  int speed_ = 1;
  bool paused_ = false;
  bool left_ = false;
  int tapShown_ = 0;  // frames the last tap's mark still shows
  double tapX_ = 0, tapY_ = 0;
  uint64_t generation_ = 1;
  std::vector<OverlayMark> marks_;
  std::string title_;
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The recording of the level being played: it starts with every level's room,
// takes each pointer input as the game gets it and the score after each frame,
// and hands the run on once the level is judged. It allocates nothing while a
// level runs: its lists keep their room from one level to the next.
#pragma once

#include <functional>

#include "game/replay.h"

namespace skyshot {

class World;

class RunRecorder {
 public:
  RunRecorder();

  /// What gets each run that ended in a judgement and that no debug command
  /// touched (won or lost: the keeper chooses).
  void onFinished(std::function<void(const Replay&)> f) { finished_ = std::move(f); }

  /// A room started (a level's room begins a recording; any other ends the
  /// one running, unkept).
  void roomStarted(const World& w, int level);
  /// A pointer input was queued for the next frame.
  void pointer(bool press, double x, double y);
  /// A frame is about to run.
  void frameStarting();
  /// A frame ran: the score is noted, a judgement ends the recording.
  void frameDone(const World& w, const std::optional<LevelOutcome>& judged);
  /// A debug command (set, create) changed the game: the run cannot be checked.
  void touched() { touched_ = true; }
  /// True while a level is being recorded.
  bool recording() const { return recording_; }

 private:
  void stop();

  std::function<void(const Replay&)> finished_;
  Replay run_;
  bool recording_ = false;
  bool touched_ = false;
  bool inFrame_ = false;    // between frameStarting() and frameDone()
  bool skipFrame_ = false;  // the frame that started the level is none of its own
  Number lastScore_ = 0;
  // The inputs queued since the last frame: a level started between frames
  // (by the driver) gets them in its first frame.
  std::vector<ReplayInput> pending_;
};

}  // namespace skyshot

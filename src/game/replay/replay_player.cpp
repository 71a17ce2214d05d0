// SPDX-License-Identifier: MIT
#include <algorithm>

#include "engine/stage.h"
#include "game/variables.h"
#include "game/game.h"
#include "game/replay.h"

namespace skyshot {

// Plays a recorded run back on a live game and checks that it ends the same way. Construction
// starts the recorded level from the recorded random state; each frame() then feeds in the inputs
// stamped with its number and runs the game once, while checkReplay compares score and judgement
// after every frame.
ReplayPlayer::ReplayPlayer(Game& game, const Replay& replay)
    : game_(game),
      replay_(replay),
      ok_(game.startLevel(replay.outcome.level, replay.random)) {}

bool ReplayPlayer::frame() {
  if (!ok_ || done()) return false;
  pressed_ = false;
  // Inputs must be in frame order: one stamped earlier than played_ would never match and would
  // hold back all after it.
  for (; next_ < replay_.inputs.size() && replay_.inputs[next_].frame == played_; ++next_) {
    const ReplayInput& in = replay_.inputs[next_];
    if (in.press) {
      game_.press(in.x, in.y);
      pressed_ = true;
    } else {
      game_.release(in.x, in.y);
    }
    lastInput_ = &in;
  }
  game_.frame();
  ++played_;
  return true;
}

ReplayCheck checkReplay(Game& game, const Replay& replay) {
  ReplayCheck check;
  ReplayPlayer player(game, replay);
  if (!player.ok()) return check;
  // The score each frame should end with, from the marks; the first frame
  // where the game's differs is where the run went another way.
  size_t mark = 0;
  Number expected = 0;
  while (player.frame()) {
    const uint32_t frame = player.played() - 1;
    // Marks carry forward: with 30 at frame 4 and 80 at frame 9, frames 4 to 8 expect 30.
    for (; mark < replay.scores.size() && replay.scores[mark].frame <= frame; ++mark)
      expected = replay.scores[mark].score;
    const std::optional<LevelOutcome> judged = game.outcome();
    const bool last = player.done();
    const Number score = game.world().g()[var::BONUS];
    // A judgement before the last frame, or none on it, counts as a difference too.
    if (!check.firstDifference && (score != expected || judged.has_value() != last))
      check.firstDifference = frame;
    if (judged) {
      check.judged = true;
      check.outcome = *judged;
      break;
    }
  }
  check.frames = player.played();
  if (!check.judged)
    check.outcome = {.level = replay.outcome.level, .score = game.world().g()[var::BONUS], .stars = 0};
  check.verified = check.judged && !check.firstDifference && check.outcome == replay.outcome &&
                   check.frames == replay.frames;
  return check;
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "game/replay/run_recorder.h"

#include "engine/world.h"
#include "game/variables.h"
#include "game/game.h"

namespace skyshot {

namespace {

// Room enough for any level played without pausing for long: a level is a
// few hundred inputs and a few dozen score changes.
constexpr size_t kInputRoom = 8192;
constexpr size_t kScoreRoom = 1024;
constexpr size_t kPendingRoom = 64;

}  // namespace

RunRecorder::RunRecorder() {
  run_.inputs.reserve(kInputRoom);
  run_.scores.reserve(kScoreRoom);
  pending_.reserve(kPendingRoom);
}

void RunRecorder::roomStarted(const World& w, int level) {
  stop();
  if (level == 0) return;
  recording_ = true;
  // A level started by a room switch inside a frame begins with the next one.
  skipFrame_ = inFrame_;
  touched_ = false;
  lastScore_ = 0;
  run_.version = Game::version();
  run_.outcome = {.level = level};
  run_.random = w.randomState();
  run_.frames = 0;
  run_.inputs.clear();  // both keep their room
  run_.scores.clear();
  run_.inputs.insert(run_.inputs.end(), pending_.begin(), pending_.end());
}

void RunRecorder::pointer(bool press, double x, double y) {
  const ReplayInput in{.frame = run_.frames, .press = press, .x = x, .y = y};
  if (pending_.size() < kPendingRoom) pending_.push_back({.frame = 0, .press = press, .x = x, .y = y});
  if (recording_) run_.inputs.push_back(in);
}

void RunRecorder::frameStarting() {
  pending_.clear();
  inFrame_ = true;
}

void RunRecorder::frameDone(const World& w, const std::optional<LevelOutcome>& judged) {
  inFrame_ = false;
  if (!recording_) return;
  if (skipFrame_) {
    skipFrame_ = false;
    return;
  }
  const uint32_t frame = run_.frames++;
  const Number score = w.g()[var::BONUS];
  if (score != lastScore_) {
    run_.scores.push_back({.frame = frame, .score = score});
    lastScore_ = score;
  }
  if (run_.frames >= kMaxReplayFrames) return stop();  // too long to keep
  if (!judged) return;
  run_.outcome = *judged;
  const bool keep = !touched_;
  recording_ = false;
  if (keep && finished_) finished_(run_);
}

void RunRecorder::stop() { recording_ = false; }

}  // namespace skyshot

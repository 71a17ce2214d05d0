// SPDX-License-Identifier: MIT
#include "frontend/best_runs.h"

#include "game/game.h"

namespace skyshot {

BestRuns::BestRuns(ReplayShelf& shelf, Notice notice) : shelf_(shelf), notice_(std::move(notice)) {}

void BestRuns::keepFrom(Game& game) {
  game.onRunFinished([this](const Replay& run) { offer(run); });
}

std::optional<Replay> BestRuns::kept(int level) {
  const std::optional<std::string> bytes = shelf_.read(level);
  if (!bytes) return std::nullopt;
  ReplayReading reading = decodeReplay(*bytes, Game::version());
  if (reading.problem == ReplayProblem::None && reading.replay.outcome.level == level)
    return std::move(reading.replay);
  const unsigned long long bit = 1ULL << (level & 63);
  if ((noticed_ & bit) == 0 && notice_) {
    noticed_ |= bit;
    const std::string what = reading.problem == ReplayProblem::None
                                 ? "a replay of another level"
                                 : reading.message;
    notice_(shelf_.where(level) + " is " + what + "; it is passed over, and the next won run replaces it");
  }
  return std::nullopt;
}

bool BestRuns::offer(const Replay& run) {
  if (run.outcome.stars < 1) return false;  // a lost run is never kept
  const std::optional<Replay> best = kept(run.outcome.level);
  if (best && !betterRun(run.outcome, best->outcome)) return false;
  if (!shelf_.write(run.outcome.level, encodeReplay(run))) {
    if (notice_) notice_("the best run of level " + std::to_string(run.outcome.level) +
                         " could not be kept in " + shelf_.where(run.outcome.level));
    return false;
  }
  return true;
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "frontend/best_runs.h"

#include "frontend/texts.h"
#include "game/game.h"

namespace skyshot {

BestRuns::BestRuns(ReplayShelf& shelf, Notice notice) : shelf_(shelf), notice_(std::move(notice)) {}

// The callback holds a bare pointer to this object, so the object must not move or die while the
// game can still finish runs.
void BestRuns::keepFrom(Game& game) {
  game.onRunFinished([this](const Replay& run) { offer(run); });
}

// Remembers a no as well as a yes, so a level is looked up once. Only offer() changes a remembered
// answer; a file that reaches the shelf another way later goes unseen.
bool BestRuns::has(int level) {
  const auto known = holds_.find(level);
  if (known != holds_.end()) return known->second;
  const bool holds = kept(level).has_value();
  holds_[level] = holds;
  return holds;
}

std::optional<Replay> BestRuns::kept(int level) {
  const std::optional<std::string> bytes = shelf_.read(level);
  if (!bytes) return std::nullopt;
  // Decoding is not enough: the level inside must match the slot it was read from, so a sound run
  // of level 3 found under level 2 is refused too.
  ReplayReading reading = decodeReplay(*bytes, Game::version());
  if (reading.problem == ReplayProblem::None && reading.replay.outcome.level == level)
    return std::move(reading.replay);
  // insert() reports true only the first time, so a level is named once; with no notice set,
  // nothing is marked as named.
  if (notice_ && noticed_.insert(level).second) {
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
  // Overwrites a no that has() may have remembered, which would otherwise hide the new run from
  // watchOffers().
  holds_[run.outcome.level] = true;
  return true;
}

namespace {

// The offer's box: under a level button's stars, and on the win panel below its stars.
constexpr double kOfferWidth = 186, kOfferHeight = 30;
constexpr double kBelowButton = 234;  // from a level button's place to its offer's top
constexpr double kPanelX = 480, kPanelTop = 455;
constexpr Rgb kOfferBack{20, 24, 40};
constexpr Rgb kOfferText{250, 190, 40};

}  // namespace

std::vector<WatchOffer> watchOffers(const Game& game, BestRuns& best) {
  std::vector<WatchOffer> out;
  // Once there is an outcome, the level buttons are not looked at, even if it yields no offer.
  if (const std::optional<LevelOutcome> judged = game.outcome()) {
    if (judged->stars > 0 && best.has(judged->level))
      out.push_back({judged->level, {kPanelX - kOfferWidth / 2, kPanelTop, kOfferWidth, kOfferHeight}});
    return out;
  }
  for (const Game::LevelButton& b : game.levelButtons())
    if (best.has(b.level))
      out.push_back({b.level, {b.x - kOfferWidth / 2, b.y + kBelowButton, kOfferWidth, kOfferHeight}});
  return out;
}

std::vector<OverlayMark> watchOfferMarks(const std::vector<WatchOffer>& offers) {
  std::vector<OverlayMark> marks;
  for (const WatchOffer& o : offers) {
    marks.push_back({.kind = OverlayMark::Kind::Box, .x = o.box.left, .y = o.box.top,
                     .w = o.box.width, .h = o.box.height, .color = kOfferBack, .alpha = 0.8});
    marks.push_back({.kind = OverlayMark::Kind::Text, .x = o.box.left + 12, .y = o.box.top + 4,
                     .color = kOfferText, .text = texts::kWatchBest, .font = kOverlayMarkFont});
  }
  return marks;
}

// Left and top edges count, right and bottom do not: the win panel's box takes x 387 but not 573.
// The result points into offers, so it is valid only while that vector stays unchanged.
const WatchOffer* offerAt(const std::vector<WatchOffer>& offers, double x, double y) {
  for (const WatchOffer& o : offers)
    if (x >= o.box.left && x < o.box.left + o.box.width && y >= o.box.top &&
        y < o.box.top + o.box.height)
      return &o;
  return nullptr;
}

}  // namespace skyshot

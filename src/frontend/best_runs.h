// SPDX-License-Identifier: MIT
// The best run of each level, kept on a shelf (the replays/ folder, the
// browser's storage): a won run replaces the kept one when it has more stars,
// or as many and a higher score. A kept file that is damaged or another
// version's is passed over with one notice, and the next won run replaces it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/replay_shelf.h"
#include "frontend/overlay_marks.h"
#include "game/replay.h"

namespace skyshot {

class Game;

class BestRuns {
 public:
  /// Says one line to the player (a damaged file passed over, a failed save).
  using Notice = std::function<void(const std::string&)>;

  /// Best runs on this shelf (not owned; it must outlive them).
  BestRuns(ReplayShelf& shelf, Notice notice);

  /// Keeps every better run that `game` finishes from now on.
  void keepFrom(Game& game);
  /// Keeps the run if it is a win better than the one kept. True when kept.
  bool offer(const Replay& run);
  /// The sound run kept for level n, if any.
  std::optional<Replay> kept(int level);
  /// True when level n has a sound run kept (read once, then remembered).
  bool has(int level);

 private:
  ReplayShelf& shelf_;
  Notice notice_;
  std::set<int> noticed_;       // levels whose bad file was named already
  std::map<int, bool> holds_;   // levels whose shelf was looked at: whether it holds a sound run
};

/// A control that starts watching a level's best run, where it stands now.
struct WatchOffer {
  int level = 0;
  RoomBox box;
};

/// Where watching can start now: under each level select button whose level
/// has a kept run, and on the win panel of a level that has one.
std::vector<WatchOffer> watchOffers(const Game& game, BestRuns& best);
/// The offers as marks to draw over the game.
std::vector<OverlayMark> watchOfferMarks(const std::vector<WatchOffer>& offers);
/// The offer a press at room pixels lands on, if any.
const WatchOffer* offerAt(const std::vector<WatchOffer>& offers, double x, double y);

}  // namespace skyshot

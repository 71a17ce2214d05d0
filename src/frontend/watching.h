// SPDX-License-Identifier: MIT
// Watching best runs over a game, as both shells do it: the offers where
// watching can start (frontend/best_runs.h), the run being watched
// (frontend/watch.h), and the presses and keys they take before the game.
// The shell hands it its input first, runs it, and paints its watch instead
// of the game while one is up.
#pragma once

#include <memory>
#include <vector>

#include "engine/services.h"
#include "frontend/best_runs.h"
#include "frontend/controls.h"
#include "frontend/watch.h"

namespace skyshot {

class Game;

class Watching {
 public:
  /// Best runs from `best`, watched on `platform` (its store one of their own);
  /// both must outlive this.
  Watching(BestRuns& best, const Platform& platform) : best_(best), platform_(platform) {}

  /// Starts watching a run; nothing when its level does not start.
  void start(const Replay& replay);
  /// The run being watched, or nullptr.
  Watch* watch() const { return watch_.get(); }
  /// Finds where watching can start now (none while the game does not run),
  /// for the paint of the game and the presses until the next one.
  const std::vector<WatchOffer>& findOffers(const Game& game, bool running);
  /// A pointer press or release at room pixels (onRoom false: beside the
  /// room): true when a watch control or an offer took it, and then its
  /// release too.
  bool pointer(bool down, bool onRoom, double x, double y);
  /// A key while a run is watched: true when taken (M, the mute key, never is).
  bool key(Key k, bool down);
  /// Runs the watched run's frames due now; true when the player has just
  /// left it (the shell goes back to its game).
  bool advance(double nowSeconds);

 private:
  BestRuns& best_;
  const Platform& platform_;
  std::unique_ptr<Watch> watch_;
  std::vector<WatchOffer> offers_;  // as last found
  bool swallowUp_ = false;          // the release of a press that was taken
};

}  // namespace skyshot

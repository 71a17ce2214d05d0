// SPDX-License-Identifier: MIT
#include "frontend/watching.h"

namespace skyshot {

void Watching::start(const Replay& replay) {
  watch_ = std::make_unique<Watch>(platform_, replay);
  // A failed start leaves no watch, so input and painting stay with the game.
  if (!watch_->ok()) watch_.reset();
}

const std::vector<WatchOffer>& Watching::findOffers(const Game& game, bool running) {
  offers_.clear();
  if (running && !watch_) offers_ = watchOffers(game, best_);
  return offers_;
}

bool Watching::pointer(bool down, bool onRoom, double x, double y) {
  if (!down) {
    // Remembered apart from watch_, because the watch may end between a press and its release; the
    // game would then get a release without its press.
    const bool swallowed = swallowUp_;
    swallowUp_ = false;
    return swallowed || watch_ != nullptr;
  }
  if (watch_) {
    if (onRoom) watch_->press(x, y);
    swallowUp_ = true;
    return true;
  }
  const WatchOffer* offer = onRoom ? offerAt(offers_, x, y) : nullptr;
  if (!offer) return false;
  if (std::optional<Replay> run = best_.kept(offer->level)) start(*run);
  // Set even when no run started: the offer took the press, so its release is taken too.
  swallowUp_ = true;
  return true;
}

bool Watching::key(Key k, bool down) {
  if (!watch_ || k == Key::M) return false;
  if (down) watch_->key(k);
  return true;
}

bool Watching::advance(double nowSeconds) {
  if (!watch_) return false;
  watch_->advance(nowSeconds);
  if (!watch_->left()) return false;
  watch_.reset();
  return true;
}

}  // namespace skyshot

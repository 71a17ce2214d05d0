// SPDX-License-Identifier: MIT
#include "frontend/tap_guard.h"

#include <algorithm>

#include "game/game.h"

namespace skyshot {

bool TapGuard::holdsBack(double x, double y) const {
  if (!on_) return false;
  for (const ButtonSpot& b : game_.timedButtonsAt(x, y))
    if (b.facts.pending || std::find(queuedOn_.begin(), queuedOn_.end(), b.id) != queuedOn_.end())
      return true;
  return false;
}

void TapGuard::queued(double x, double y) {
  if (!on_) return;
  for (const ButtonSpot& b : game_.timedButtonsAt(x, y)) queuedOn_.push_back(b.id);
}

bool TapGuard::press(double x, double y) {
  if (holdsBack(x, y)) {
    ++heldBack_;
    ++releasesToDrop_;
    return false;
  }
  queued(x, y);
  game_.press(x, y);
  return true;
}

void TapGuard::release(double x, double y) {
  if (releasesToDrop_ > 0) {
    --releasesToDrop_;
    return;
  }
  game_.release(x, y);
}

bool TapGuard::tap(const ButtonSpot& button) {
  if (holdsBack(button.x, button.y)) {
    ++heldBack_;
    return false;
  }
  queued(button.x, button.y);
  game_.press(button.x, button.y);
  game_.release(button.x, button.y);
  return true;
}

bool TapGuard::pressPauseButton() {
  // The pause keys are the pause button's: pressed again while it is pending
  // (the overlay opening), they would reach the resume button before the
  // pause button goes, and leave it standing beside the next one.
  if (const auto pause = game_.levelPauseButton(); on_ && pause && pause->facts.pending) {
    ++heldBack_;
    return false;
  }
  const auto button = game_.pauseButton();
  return button && tap(*button);
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "game/buttons.h"

namespace skyshot {

void DelayedButton::create(World& w) {
  touch = 0;
  arm(timer_.countdown, timer_.first);
  created(w);
}

void DelayedButton::press(World& w) {
  scale = kPressedLook;
  w.playSound(kClickSound);
  ++touch;
  extraPress(w);
}

void DelayedButton::countdown(World& w, int n) {
  if (n != timer_.countdown) return;
  if (touch == 1) {
    action(w);
    // Only facts() reads this. The count stays 1, so a button left in place acts again at each
    // later firing.
    acted_ = true;
  }
  arm(timer_.countdown, timer_.rearm);
}

void ReleaseButton::press(World& w) {
  scale = kPressedLook;
  w.playSound(kClickSound);
  extraPress(w);
}

void ReleaseButton::release(World& w) {
  scale = 1.0;
  action(w);
}

void InstantButton::press(World& w) {
  // Returns before the look, the action and the click, so a closed gate leaves no trace.
  if (!gateOpen(w)) return;
  if (pressedLook_) scale = kPressedLook;
  action(w);
  w.playSound(kClickSound);
}

void SelfRemovingButton::create(World& w) {
  pressCount(w) = 0;
  arm(timer_.countdown, timer_.first);
  created(w);
}

void SelfRemovingButton::countdown(World& w, int n) {
  if (n != timer_.countdown) return;
  // The countdown is armed on this same object afterwards, so remove() must leave it alive until
  // the handler returns.
  if (pressCount(w) == 1) w.remove(*this);
  arm(timer_.countdown, timer_.rearm);
}

}  // namespace skyshot

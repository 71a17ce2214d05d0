// SPDX-License-Identifier: MIT
#include "game/level/level_start.h"
#include "game/variables.h"

#include "game/buttons.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace skyshot {

namespace {

constexpr int kAdRectLife = 120;  // frames the rectangle ad object lives
constexpr int kLoadingTicks = 6;  // clock ticks of "LOADING..."
constexpr int kLoadingTick = 30;  // frames per loading tick

/// The rectangle ad: shows ad slot 1 at the top of the display and goes away
/// after 120 active frames (the ad itself stays until it is hidden).
class RectangleAd final : public Instance {
 public:
  void create(World& w) override {
    w.g()[var::baner] = 0;
    w.platform().ads->show(kAdSlotLoading, w.platform().display->width() / 2.0 - 180, 0);
    arm(0, kAdRectLife);
  }
  void countdown(World& w, int n) override {
    if (n != 0) return;
    w.g()[var::baner] = 1;
    arm(0, kAdRectLife);
  }
  void step(World& w) override {
    if (w.g()[var::baner] == 1) w.remove(*this);
  }
};

/// The loading countdown: six ticks of "LOADING...", then it thaws the start
/// button, hides the rectangle ad and goes away.
class LoadingCountdown final : public Instance {
 public:
  explicit LoadingCountdown(const Kind& startButton) : startButton_(startButton) {}
  void create(World& w) override {
    w.g()[var::MINI_TIMER] = kLoadingTicks;
    arm(0, kLoadingTick);
  }
  void countdown(World& w, int n) override {
    if (n != 0) return;
    w.g()[var::MINI_TIMER] -= 1;
    arm(0, kLoadingTick);
  }
  void step(World& w) override {
    Globals& g = w.g();
    if (g[var::MINI_TIMER] > 0) return;
    g[var::MINI_TIMER] = 0;
    w.thaw(startButton_);
    w.platform().ads->hide(kAdSlotLoading);
    w.remove(*this);
  }
  void draw(World& w) override {
    w.setFont("Timer");
    w.setColor(kWhite);
    w.drawText(400, 420, "LOADING...");
  }

 private:
  const Kind& startButton_;
};

/// The start button: every press thaws the whole room; a single press
/// removes the button at its next firing.
class StartButton final : public SelfRemovingButton {
 public:
  StartButton() : SelfRemovingButton({.countdown = 0, .first = 15, .rearm = 15}) {}
  void press(World& w) override {
    touch += 1;
    w.thawAll();
    scale = kPressedLook;
    w.playSound(kClickSound);
    w.platform().ads->hide(kAdSlotLoading);
  }

 protected:
  void created(World& w) override { w.platform().ads->hide(kAdSlotLoading); }
};

}  // namespace

void addLevelStart(Registry& registry) {
  registry.add<RectangleAd>("o_MRect");
  const Kind& startButton = registry.kind("o_btn_start");
  registry.add("o_mini_taimer",
               [&startButton] { return std::make_unique<LoadingCountdown>(startButton); });
  registry.add<StartButton>("o_btn_start");
}

}  // namespace skyshot

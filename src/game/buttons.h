// SPDX-License-Identifier: MIT
// The four button patterns every control of the game is built on. A button
// shrinks to 0.8 while pressed (the pressed look) and clicks (sound 0).
//
//  - Delayed: counts presses; at each firing of its countdown it acts when the
//    count is exactly 1. Pressed twice between firings it is spent for good.
//  - Release: acts on every release over it, wherever the press began.
//  - Instant: acts on the press itself; a gated one does nothing at all while
//    its gate is closed.
//  - Self-removing: acts on every press; at a firing with the count exactly 1
//    it removes itself.
#pragma once

#include <string_view>

#include "engine/instance.h"
#include "game/game.h"
#include "engine/world.h"

namespace skyshot {

inline constexpr double kPressedLook = 0.8;

/// Every control of the game derives from one of the four patterns below.
class Button : public Instance {
 public:
  static constexpr bool kIsButton = true;  ///< the keyboard's Tab visits it
  /// The button as it stands now.
  virtual ButtonFacts facts(const World& w) const = 0;
};

/// A countdown: its number, first period and re-arm period, in frames.
struct ButtonTimer {
  int countdown = 0;
  int first = 15;
  int rearm = 20;
};

class DelayedButton : public Button {
 public:
  /// countName is the press count's name as the sim shows it (`touch`, `restart`...).
  explicit DelayedButton(ButtonTimer timer = {}, double lookOnRelease = 1.0,
                         std::string_view countName = "touch")
      : timer_(timer), lookOnRelease_(lookOnRelease), countName_(countName) {}

  void create(World& w) override;
  void press(World& w) override;
  void release(World&) override { scale = lookOnRelease_; }
  void countdown(World& w, int n) override;
  void vars(VarSink& out) const override { out.add(countName_, static_cast<double>(touch)); }
  ButtonFacts facts(const World&) const override {
    ButtonFacts f = role();
    f.timed = true;
    f.pending = touch == 1 && !acted_;
    return f;
  }

  Number touch = 0;  ///< the press count; nothing lowers it

 protected:
  /// What the button is to the keyboard (main action, way back, restart).
  virtual ButtonFacts role() const { return {}; }
  /// Runs after the count is cleared and the countdown armed.
  virtual void created(World&) {}
  /// Extra steps in the press handler, after the look, the click and the count.
  virtual void extraPress(World&) {}
  /// What the button does at a firing with the count exactly 1.
  virtual void action(World& w) = 0;

 private:
  ButtonTimer timer_;
  double lookOnRelease_;
  std::string_view countName_;
  bool acted_ = false;  // its action ran (an action that leaves it in place runs again)
};

class ReleaseButton : public Button {
 public:
  void press(World& w) override;
  void release(World& w) override;
  ButtonFacts facts(const World&) const override { return role(); }

 protected:
  /// Extra steps in the press handler, after the look and the click.
  virtual void extraPress(World&) {}
  virtual void action(World& w) = 0;
  /// What the button is to the keyboard (main action, restart, or no action at all).
  virtual ButtonFacts role() const { return {}; }
};

class InstantButton : public Button {
 public:
  explicit InstantButton(bool pressedLook) : pressedLook_(pressedLook) {}
  ButtonFacts facts(const World& w) const override {
    ButtonFacts f = role(w);
    f.locked = !gateOpen(w);
    return f;
  }

  void press(World& w) override;
  void release(World&) override {
    if (pressedLook_) scale = 1.0;
  }

 protected:
  /// A gated button does nothing at all (no look, no click) while this is false.
  virtual bool gateOpen(const World&) const { return true; }
  virtual void action(World& w) = 0;
  /// What the button is to the keyboard (main action, way back).
  virtual ButtonFacts role(const World&) const { return {}; }
  bool pressedLook() const { return pressedLook_; }

 private:
  bool pressedLook_;
};

class SelfRemovingButton : public Button {
 public:
  explicit SelfRemovingButton(ButtonTimer timer) : timer_(timer) {}
  ButtonFacts facts(const World& w) const override {
    // Pending until the firing that removes it; removed, it is no longer asked.
    return {.timed = true, .pending = countNow(w) == 1, .main = true};
  }

  void create(World& w) override;
  void release(World&) override { scale = 1.0; }
  void countdown(World& w, int n) override;
  void vars(VarSink& out) const override { out.add("touch", static_cast<double>(touch)); }
  // press() is the subclass's: its action, the look, the count and the click
  // in the order that button needs.

 protected:
  /// The press count: the button's own `touch` unless the subclass keeps it elsewhere.
  virtual Number& pressCount(World&) { return touch; }
  /// The press count as it stands, read only.
  virtual Number countNow(const World&) const { return touch; }
  virtual void created(World&) {}

  Number touch = 0;

 private:
  ButtonTimer timer_;
};

}  // namespace skyshot

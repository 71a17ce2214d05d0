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
#include "engine/world.h"

namespace skyshot {

inline constexpr double kPressedLook = 0.8;

/// A countdown: its number, first period and re-arm period, in frames.
struct ButtonTimer {
  int countdown = 0;
  int first = 15;
  int rearm = 20;
};

class DelayedButton : public Instance {
 public:
  static constexpr bool kIsButton = true;  ///< the keyboard's Tab visits it
  /// countName is the press count's name as the sim shows it (`touch`, `restart`...).
  explicit DelayedButton(ButtonTimer timer = {}, double lookOnRelease = 1.0,
                         std::string_view countName = "touch")
      : timer_(timer), lookOnRelease_(lookOnRelease), countName_(countName) {}

  void create(World& w) override;
  void press(World& w) override;
  void release(World&) override { scale = lookOnRelease_; }
  void countdown(World& w, int n) override;
  void vars(VarSink& out) const override { out.add(countName_, static_cast<double>(touch)); }

  Number touch = 0;  ///< the press count; nothing lowers it

 protected:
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
};

class ReleaseButton : public Instance {
 public:
  static constexpr bool kIsButton = true;  ///< the keyboard's Tab visits it
  void press(World& w) override;
  void release(World& w) override;

 protected:
  /// Extra steps in the press handler, after the look and the click.
  virtual void extraPress(World&) {}
  virtual void action(World& w) = 0;
};

class InstantButton : public Instance {
 public:
  static constexpr bool kIsButton = true;  ///< the keyboard's Tab visits it
  explicit InstantButton(bool pressedLook) : pressedLook_(pressedLook) {}

  void press(World& w) override;
  void release(World&) override {
    if (pressedLook_) scale = 1.0;
  }

 protected:
  /// A gated button does nothing at all (no look, no click) while this is false.
  virtual bool gateOpen(World&) const { return true; }
  virtual void action(World& w) = 0;
  bool pressedLook() const { return pressedLook_; }

 private:
  bool pressedLook_;
};

class SelfRemovingButton : public Instance {
 public:
  static constexpr bool kIsButton = true;  ///< the keyboard's Tab visits it
  explicit SelfRemovingButton(ButtonTimer timer) : timer_(timer) {}

  void create(World& w) override;
  void release(World&) override { scale = 1.0; }
  void countdown(World& w, int n) override;
  void vars(VarSink& out) const override { out.add("touch", static_cast<double>(touch)); }
  // press() is the subclass's: its action, the look, the count and the click
  // in the order that button needs.

 protected:
  /// The press count: the button's own `touch` unless the subclass keeps it elsewhere.
  virtual Number& pressCount(World&) { return touch; }
  virtual void created(World&) {}

  Number touch = 0;

 private:
  ButtonTimer timer_;
};

}  // namespace skyshot

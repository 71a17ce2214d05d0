// One copy of an object in the running room. An object kind is a subclass that
// overrides the handlers it has; everything else here is the state the
// runtime keeps for every instance (position, velocity, scale, tint, the
// twelve countdowns, active or frozen).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/services.h"
#include "engine/globals.h"

namespace skyshot {

class World;
struct Kind;

/// A stable reference to an instance: slot index plus generation, so that a
/// handle to a removed instance never reaches a newer one.
struct Handle {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool isValid() const { return slot != UINT32_MAX; }
  friend bool operator==(Handle a, Handle b) = default;
};

/// Receives an instance's own variables by name (the sim prints them).
class VarSink {
 public:
  virtual ~VarSink() = default;
  virtual void add(std::string_view name, double value) = 0;
};

inline constexpr int kCountdowns = 12;

class Instance {
 public:
  virtual ~Instance() = default;

  // ---- Handlers: an object overrides those it has. ----
  /// Runs once, when the instance comes into being.
  virtual void create(World&) {}
  /// Runs in every frame in which the instance is active.
  virtual void step(World&) {}
  /// Countdown n reached 0.
  virtual void countdown(World&, int /*n*/) {}
  /// A pointer press landed on the instance's hit area.
  virtual void press(World&) {}
  /// A pointer release happened over the instance.
  virtual void release(World&) {}
  /// A pointer press happened anywhere (kinds registered with anyPress only).
  virtual void anyPress(World&) {}
  /// Overlaps an active instance of the kind's overlap partner (after motion).
  virtual void overlap(World&, Instance& /*other*/) {}
  /// Draws the instance (kinds registered with drawsItself only).
  virtual void draw(World&) {}
  /// Reports the instance's own variables.
  virtual void vars(VarSink&) const {}

  // ---- State every instance has. ----
  double x = 0, y = 0;
  double scale = 1;
  Rgb tint;

  /// Velocity as a speed (pixels per frame, signed) along a direction in degrees.
  void setMotion(double speed, double directionDegrees);
  /// Velocity as a vertical speed (pixels per frame, positive downward).
  void setVerticalSpeed(double vsp) {
    dx_ = 0;
    dy_ = vsp;
  }
  double dx() const { return dx_; }
  double dy() const { return dy_; }

  /// Arms countdown n to fire after `frames` more active frames (the frame in
  /// which it is armed never counts). Re-arming replaces what was left.
  void arm(int n, int frames);
  /// Frames left on countdown n, 0 when it is off.
  int countdownLeft(int n) const { return left_[static_cast<size_t>(n)]; }

  bool active() const { return active_; }
  bool removed() const { return removed_; }
  const Kind& kind() const { return *kind_; }
  std::string_view object() const;
  Handle handle() const { return handle_; }
  /// Unique within the run, in creation order.
  uint64_t serial() const { return serial_; }

 private:
  friend class World;
  const Kind* kind_ = nullptr;
  World* world_ = nullptr;
  Handle handle_;
  uint64_t serial_ = 0;
  bool active_ = true;
  bool removed_ = false;
  double dx_ = 0, dy_ = 0;
  uint16_t running_ = 0;  // bit n: countdown n is on
  std::array<int, kCountdowns> left_{};
  std::array<uint64_t, kCountdowns> armedIn_{};  // frame in which it was armed
};

}  // namespace skyshot

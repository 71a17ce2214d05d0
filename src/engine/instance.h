// SPDX-License-Identifier: MIT
// One copy of an object in the running room. An object kind is a subclass that
// overrides the handlers it has; everything else here is the state the world
// keeps for every instance (position, velocity, scale, tint, active or
// frozen). The twelve countdowns of an instance that uses them live in the
// world's countdown table.
#pragma once

#include <cstddef>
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

/// More instances than a level ever holds at once (some 45), and than one
/// kind or one depth of it holds: the world's lists start with that much
/// room, so that a running level never waits on one growing.
inline constexpr size_t kRoomFor = 256;
inline constexpr size_t kRoomForOneKind = 64;

class Instance {
 public:
  double x = 0, y = 0;
  double scale = 1;
  Rgb tint;

  virtual ~Instance() = default;
  /// Instances take their memory in the order they are made, from blocks
  /// the world keeps and reuses once their instances are all removed, so
  /// that a running level makes instances without malloc.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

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
  /// A pointer press happened anywhere (kinds that override anyPress only).
  virtual void anyPress(World&) {}
  /// Overlaps an active instance of the kind's overlap partner (after motion).
  virtual void overlap(World&, Instance& /*other*/) {}
  /// Draws the instance (kinds that override draw only).
  virtual void draw(World&) {}
  /// Reports the instance's own variables.
  virtual void vars(VarSink&) const {}

  /// Velocity as a speed (pixels per frame, signed) along a direction in degrees.
  void setMotion(double speed, double directionDegrees) {
    if (directionDegrees != 0) return setHeading(speed, directionDegrees);
    dx_ = speed;  // straight right, the flyers' heading: no vertical part at all
    dy_ = 0;
  }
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
  int countdownLeft(int n) const;

  bool active() const { return active_; }
  bool removed() const { return removed_; }
  /// Active and not removed: what most walks ask first.
  bool live() const { return active_ && !removed_; }
  const Kind& kind() const { return *kind_; }
  std::string_view object() const;
  Handle handle() const;
  /// Unique within the run, in creation order.
  uint64_t serial() const { return serial_; }

 private:
  friend class World;
  friend class InstanceStore;
  friend class Countdowns;
  friend class DrawWalk;
  friend class Stage;
  friend struct RoleLists;
  friend class Motion;

  /// Whether it was active when held step `step` began (the world's pointer
  /// step and drawing hold the state they began with).
  bool activeWhenHeld(uint64_t step) const { return heldIn_ == step ? activeAtStepStart_ : active_; }

  void setHeading(double speed, double directionDegrees);

  double dx_ = 0, dy_ = 0;
  bool active_ = true;
  bool removed_ = false;
  // Whether it was active as the pointer step or the drawing began, for an
  // instance frozen, thawed or made since (heldIn_ is then that step's number).
  bool activeAtStepStart_ = false;
  bool stepDue_ = false;  // a resting (gliding) instance whose next step is due
  uint64_t heldIn_ = 0;
  const Kind* kind_ = nullptr;
  World* world_ = nullptr;
  uint64_t serial_ = 0;
  uint32_t slot_ = UINT32_MAX;
  int32_t countdowns_ = -1;  // its row in the world's countdown table, -1: none yet
};

}  // namespace skyshot

// One copy of an object in the running room. An object kind is a subclass that
// overrides the handlers it has; everything else here is the state the
// runtime keeps for every instance (position, velocity, scale, tint, active or
// frozen). The twelve countdowns of an instance that uses them live in the
// world, apart from the instance; instances come from a pool of blocks packed
// by size, so that a walk over them stays in few cache lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
  // What every frame's walks read comes first, in the instance's first 64
  // bytes: position, scale, tint, the state flags, velocity, creation serial.
 public:
  double x = 0, y = 0;
  double scale = 1;
  Rgb tint;

 private:
  friend class World;
  // The state flags, in one byte so that a walk asks about several at once.
  enum Flag : uint8_t {
    kActive = 1,
    kRemoved = 2,
    kMoving = 4,        // in the world's list of movers
    kHeld = 8,          // kActiveHeld is its state when the step began
    kActiveHeld = 16,
    kTimed = 32,        // in the world's list of instances with countdowns
    kStepsLast = 64,    // its kind steps after all others
    kDrawsItself = 128  // its kind has a draw handler
  };
  uint8_t flags_ = kActive;
  void setFlag(uint8_t f, bool on) { flags_ = static_cast<uint8_t>(on ? flags_ | f : flags_ & ~f); }
  bool isMoving() const { return flags_ & kMoving; }
  bool isHeld() const { return flags_ & kHeld; }
  bool activeHeld() const { return flags_ & kActiveHeld; }
  bool isTimed() const { return flags_ & kTimed; }
  bool drawsItself() const { return flags_ & kDrawsItself; }
  // The tint packed, in one load of its three bytes and the one after them
  // (which the packing drops): read through the instance's own bytes.
  PackedTint packedTint() const {
    const char* const self = reinterpret_cast<const char*>(this);
    uint32_t w;
    std::memcpy(&w, self + (reinterpret_cast<const char*>(&tint) - self), sizeof w);
    return PackedTint(w);
  }
  /// Active and not removed, in one test: what most walks ask first.
  bool live() const { return (flags_ & (kActive | kRemoved)) == kActive; }
  int32_t kindId_ = -1;  // its kind in the world's registry
  double dx_ = 0, dy_ = 0;
  uint64_t serial_ = 0;
  // Read now and then. Its handle is its slot with the slot's generation.
  World* world_ = nullptr;
  uint32_t slot_ = UINT32_MAX;
  int32_t timers_ = -1;  // its countdowns in the world's table, -1: none yet

  void startMoving();  // joins the world's list of instances that move
  void setHeading(double speed, double directionDegrees);

 public:
  virtual ~Instance() = default;
  /// Instances are made in blocks taken from a pool kept for reuse (on the
  /// game's one thread), so that making one in a frame never reaches malloc.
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
  /// A pointer press happened anywhere (kinds registered with anyPress only).
  virtual void anyPress(World&) {}
  /// Overlaps an active instance of the kind's overlap partner (after motion).
  virtual void overlap(World&, Instance& /*other*/) {}
  /// Draws the instance (kinds registered with drawsItself only).
  virtual void draw(World&) {}
  /// Reports the instance's own variables.
  virtual void vars(VarSink&) const {}

  /// Velocity as a speed (pixels per frame, signed) along a direction in degrees.
  void setMotion(double speed, double directionDegrees) {
    if (directionDegrees == 270) {  // straight down, the pickups' heading, every frame
      dx_ = speed * 0.0;            // as setHeading() makes it, to the sign of a zero
      dy_ = -speed * -1.0;
      if ((dx_ != 0 || dy_ != 0) && !isMoving()) startMoving();
      return;
    }
    if (directionDegrees != 0) return setHeading(speed, directionDegrees);
    dx_ = speed;  // the flyers' heading, every frame
    dy_ = 0;
    if (!isMoving() && speed != 0) startMoving();
  }
  /// Velocity as a vertical speed (pixels per frame, positive downward).
  void setVerticalSpeed(double vsp) {
    dx_ = 0;
    dy_ = vsp;
    if (!isMoving() && vsp != 0) startMoving();
  }
  double dx() const { return dx_; }
  double dy() const { return dy_; }

  /// Arms countdown n to fire after `frames` more active frames (the frame in
  /// which it is armed never counts). Re-arming replaces what was left.
  void arm(int n, int frames);
  /// Frames left on countdown n, 0 when it is off.
  int countdownLeft(int n) const;

  bool active() const { return flags_ & kActive; }
  bool removed() const { return flags_ & kRemoved; }
  const Kind& kind() const;
  std::string_view object() const;
  Handle handle() const;
  /// Unique within the run, in creation order.
  uint64_t serial() const { return serial_; }
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The running game as its handlers see it: the room's instances (create,
// remove, find, walk, freeze and thaw), room switches, drawing, the game-wide
// variables, the seeded random source and the services. What the shells call
// to drive it (start a room, queue input, run a frame, read the picture) is
// the Stage's (engine/stage.h). Nothing here touches a device.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/globals.h"
#include "engine/instance.h"
#include "engine/number_text.h"
#include "engine/registry.h"
#include "engine/rooms.h"
#include "engine/services.h"

namespace skyshot {

class World {
 public:
  virtual ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Handlers name objects by their Kind and rooms by their RoomId, both
  // resolved once while the game is assembled (Registry::kind, Rooms::id).

  // ---- Instances ----
  /// A new active instance; its creation handler runs before this returns.
  Instance& create(const Kind& kind, double x, double y);
  /// The instance runs no further handler and is no longer drawn; a handler
  /// that is running goes on to its end.
  void remove(Instance& instance);
  /// Removes the instance behind a handle, active or frozen, if it still lives.
  void remove(Handle handle);
  /// Removes every active instance of the object.
  void removeAll(const Kind& kind);
  /// The instance behind a handle, or nullptr once it is removed.
  Instance* get(Handle handle) const;
  /// Calls f on every active instance of the object, in creation order; those
  /// that f makes join in.
  template <class F>
  void forEachActive(const Kind& kind, F&& f) {
    const std::vector<Instance*>& ofKind = instancesOf(kind);
    for (size_t i = 0; i < ofKind.size(); ++i)
      if (Instance* in = ofKind[i]; in->live()) f(*in);
  }
  /// Calls f on every instance not removed, active or frozen, in creation order.
  template <class F>
  void forEachInstance(F&& f) const {
    for (const Instance* in : instances())
      if (!in->removed()) f(*in);
  }
  /// Live instances (active or frozen) of the object.
  int count(const Kind& kind) const;
  /// The first active instance of the object, or nullptr.
  const Instance* firstActive(const Kind& kind) const;
  /// True when the point lies in the instance's hit area (its sprite box at its scale).
  static bool hits(const Instance& in, double px, double py);

  // ---- Freezing: a frozen instance runs no handler, moves not and draws not. ----
  /// Freezes every instance of the room but the caller (nullptr: all of them).
  void freezeAll(const Instance* caller);
  /// Makes every frozen instance of the object active.
  void thaw(const Kind& kind);
  /// Makes every frozen instance of the room active.
  void thawAll();

  // ---- Room switches, made once the asking handler has run to its end ----
  void gotoRoom(RoomId room);
  void gotoNext();
  void gotoPrevious();
  void restartRoom();

  // ---- Drawing, from draw handlers. The draw state stays set across
  // instances and frames. ----
  void setFont(std::string_view font);
  void setColor(Rgb color);
  void setAlpha(double alpha);
  std::string_view font() const;
  /// Text with its top-left corner at (x, y), in the current draw state.
  void drawText(double x, double y, std::string_view text);
  void drawNumber(double x, double y, Number n);
  /// As drawNumber(), with the number's text kept in `text` from frame to frame.
  void drawNumber(double x, double y, Number n, NumberText& text) { drawText(x, y, text.of(n)); }

  // ---- The rest of the game's world ----
  /// Plays sound n on the one music channel, stopping what plays.
  void playSound(int n) { platform_.audio->play(n); }
  /// A uniform whole number from 0 to n inclusive.
  int random(int n);
  /// The random source's whole state (a replay starts its level from it).
  uint64_t randomState() const;
  void setRandomState(uint64_t state);
  Globals& g() { return globals_; }
  const Globals& g() const { return globals_; }
  const Platform& platform() const { return platform_; }
  /// Services the game assembly hands to its subsystems (the progress store),
  /// looked up by type. provide() keeps a pointer; the owner outlives the world.
  template <class T>
  void provide(T* service) {
    provide(std::type_index(typeid(T)), service);
  }
  template <class T>
  T& service() const {
    return *static_cast<T*>(service(std::type_index(typeid(T))));
  }
  /// Frames run since the program started.
  uint64_t frame() const { return frame_; }
  std::string_view roomName() const;
  /// The running room (index -1 before the first room starts).
  RoomId room() const;
  const Registry& registry() const;
  const Rooms& rooms() const;

 protected:
  /// A world of the game's kinds, rooms and game-wide variables (all 0).
  World(const Platform& platform, uint64_t seed, Registry registry, Rooms rooms, Globals globals);
  /// Something happened to the instance: if it rests, its step is due.
  void wake(Instance& in);

  // What the world keeps besides what handlers read most (engine/world_parts.h).
  struct Parts;
  std::unique_ptr<Parts> parts_;
  Platform platform_;
  Globals globals_;
  uint64_t frame_ = 0;

 private:
  friend class Instance;
  friend class Countdowns;
  const std::vector<Instance*>& instancesOf(const Kind& kind) const;
  const std::vector<Instance*>& instances() const;
  void provide(std::type_index type, void* service);
  void* service(std::type_index type) const;
  void setActive(Instance& in, bool active);
  void askSwitch(int room);
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The world as the shells, the sim and the tests drive it: start a room, queue
// pointer input, run a frame, read the picture it drew. Handlers see only the
// World (engine/world.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/world.h"

namespace skyshot {

class Stage final : public World {
 public:
  Stage(const Platform& platform, uint64_t seed, Registry registry, Rooms rooms, Globals globals);

  /// Starts a room now: placed instances, then the creation step. False when unknown.
  bool startRoom(std::string_view name);
  /// Queues pointer input for the next frame's pointer step, in queue order.
  void queuePress(double x, double y) { input_.push_back({true, x, y}); }
  void queueRelease(double x, double y) { input_.push_back({false, x, y}); }
  /// Installs what runs at every room start, before the room's instances are
  /// placed (the game lets its progress store look at the file again there).
  void onRoomStart(std::function<void()> hook) { roomStartHook_ = std::move(hook); }

  /// One whole frame: countdowns, pointer input, every frame, motion,
  /// overlap; then drawing.
  void runFrame();
  /// What the last frame (or room start) drew.
  const DrawList& picture() const;
  /// Counts the pictures that differed from the one before: it goes up in a
  /// frame (or room start) whose drawing changed what is shown, and only then,
  /// so that a shell paints a still scene (a paused game) once.
  uint64_t pictureGeneration() const;

 private:
  struct Pointer {
    bool press;
    double x, y;
  };
  bool switchAsked() const;
  void stepPointer();
  void press(double x, double y, size_t reached);
  void release(double x, double y, size_t reached);
  void stepEveryFrame();
  bool stepFirstPass();
  void stepMotion();
  bool gatherPartners();
  void stepOverlap();
  void overlapOne(Instance& a, const std::vector<Instance*>& partners);
  void sweep();
  void switchRooms();
  void startAskedRoom();
  void clearRoom();
  void draw();
  void beginHeldStep();
  void endHeldStep();

  std::vector<Pointer> input_;
  std::function<void()> roomStartHook_;
  std::vector<SpriteId> backgrounds_;  // each room's, by room index
  std::vector<std::vector<Instance*>> partners_;  // by kind: who can be overlapped this frame
  std::vector<KindId> partnerKinds_;
  bool overlapsDue_ = false;        // some instance can be overlapped in this frame
  bool movesWhileDrawing_ = false;  // the drawn instances move as they are drawn
};

}  // namespace skyshot

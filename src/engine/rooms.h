// SPDX-License-Identifier: MIT
// The rooms of the game and their order. Each room has the instances placed
// in it and a room creation step; the subsystems fill both in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skyshot {

class World;
class Registry;
struct Kind;

/// A room by its place in the room order, looked up once from its name.
struct RoomId {
  int index = -1;
};

struct Placement {
  std::string object;
  double x = 0, y = 0;
  const Kind* kind = nullptr;  ///< the object's kind, once resolvePlacements() has run
};

struct RoomDef {
  std::string name;
  std::string background;  ///< manifest entry drawn behind everything (bg_<room>)
  std::vector<Placement> placed;
  /// The room creation step, run once per start after the placed instances.
  std::vector<std::function<void(World&)>> creationStep;
};

class Rooms {
 public:
  /// The rooms in the room order the game gives (its names, in order); each
  /// room's background is the manifest entry bg_<name>.
  explicit Rooms(const std::vector<std::string>& order);

  RoomDef& at(std::string_view name);  ///< the room must exist
  const RoomDef* find(std::string_view name) const;
  int indexOf(std::string_view name) const;  ///< -1 when unknown
  /// The room of that name; stops the program when there is none (assembly
  /// resolves every room a handler goes to with this).
  RoomId id(std::string_view name) const;
  const RoomDef& byIndex(int i) const { return rooms_[static_cast<size_t>(i)]; }
  int size() const { return static_cast<int>(rooms_.size()); }

  /// Adds an instance to a room's placement.
  void place(std::string_view room, std::string object, double x, double y);
  /// Looks up the kind of every placed instance; stops the program, naming
  /// the room and the object, when one is not registered.
  void resolvePlacements(const Registry& registry);

 private:
  std::vector<RoomDef> rooms_;
};

}  // namespace skyshot

// The game core as the shells see it: start it, feed it pointer input, run
// frames, and paint what the last frame drew. The core never reads a clock or
// a device; everything from outside comes in through the Platform services.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/draw_list.h"
#include "engine/services.h"

namespace skyshot {

class World;
class ProgressStore;

class Game {
 public:
  /// Builds the whole game (every object kind, every room) on these services.
  /// Nothing runs until start().
  Game(const Platform& platform, uint64_t seed);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Starts a room by name (the game proper starts at "menu"). False when no
  /// room has that name.
  bool start(std::string_view room);

  /// Queues a pointer press or release at room coordinates (960 x 540); it is
  /// delivered in the next frame's pointer-input step, in queue order.
  void press(double x, double y);
  void release(double x, double y);

  /// Runs one whole frame: the five update steps, then drawing.
  void frame();

  /// What the last frame drew, in drawing order.
  const DrawList& picture() const;

  /// The position of the first active instance of an object, if there is one
  /// (the desktop's Esc/P key presses the pause button where it stands). The
  /// object must be registered: a misspelt name stops the program.
  bool findActive(std::string_view object, double& x, double& y) const;

  /// The running world: globals, instances, the room. For the sim and tests.
  World& world();
  const World& world() const;

 private:
  std::unique_ptr<ProgressStore> progress_;
  std::unique_ptr<World> world_;
};

}  // namespace skyshot

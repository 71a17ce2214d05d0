#include "game/game.h"

#include "game/assemble.h"
#include "game/progress/progress_store.h"
#include "engine/manifest.h"
#include "engine/world.h"

namespace skyshot {

namespace {

std::unique_ptr<World> buildWorld(const Platform& platform, uint64_t seed) {
  Registry registry;
  Rooms rooms;
  assembleGame(registry, rooms);
  registry.finalize(Manifest::builtIn());
  return std::make_unique<World>(platform, seed, std::move(registry), std::move(rooms));
}

}  // namespace

Game::Game(const Platform& platform, uint64_t seed)
    : progress_(std::make_unique<ProgressStore>(*platform.store, *platform.trace, platform.saveDir)),
      world_(buildWorld(platform, seed)) {
  world_->provide(progress_.get());
  // Every room start lets the progress store look for a file changed on disk.
  world_->onRoomStart([progress = progress_.get()] { progress->refresh(); });
}
Game::~Game() = default;

bool Game::start(std::string_view room) { return world_->startRoom(room); }
void Game::press(double x, double y) { world_->queuePress(x, y); }
void Game::release(double x, double y) { world_->queueRelease(x, y); }
void Game::frame() { world_->runFrame(); }
const DrawList& Game::picture() const { return world_->picture(); }
World& Game::world() { return *world_; }
const World& Game::world() const { return *world_; }

bool Game::findActive(std::string_view object, double& x, double& y) const {
  const Instance* in = world_->firstActive(world_->registry().require(object));
  if (!in) return false;
  x = in->x;
  y = in->y;
  return true;
}

}  // namespace skyshot

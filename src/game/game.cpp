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

namespace {

// The rooms a player may meet first, in order of preference.
constexpr std::string_view kFirstRooms[] = {"menu", "lvl1"};
// The level's pause button, which the pause keys press.
constexpr std::string_view kPauseButton = "o_pause";
// The font of the apps' overlays, the one the pause overlay writes in.
constexpr std::string_view kOverlayFont = "PauseScore";

}  // namespace

bool Game::start(std::string_view room) { return world_->startRoom(room); }

bool Game::startFirstRoom(std::string& error) {
  for (std::string_view room : kFirstRooms)
    if (start(room)) return true;
  error = "the game has neither a room 'menu' nor a room 'lvl1'";
  return false;
}

bool Game::hasRoom(std::string_view room) const { return world_->rooms().find(room) != nullptr; }
void Game::press(double x, double y) { world_->queuePress(x, y); }
void Game::release(double x, double y) { world_->queueRelease(x, y); }

bool Game::pressPauseButton() {
  const Instance* in = world_->firstActive(world_->registry().require(kPauseButton));
  if (!in) return false;
  press(in->x, in->y);
  release(in->x, in->y);
  return true;
}

void Game::frame() { world_->runFrame(); }
const DrawList& Game::picture() const { return world_->picture(); }
uint64_t Game::pictureGeneration() const { return world_->pictureGeneration(); }
std::string_view Game::overlayFont() const { return kOverlayFont; }

std::span<const std::string_view> Game::fonts() {
  static constexpr std::string_view kFonts[] = {"Timer", "BadaBoom", "AMMO", kOverlayFont,
                                                "Menu_score"};
  return kFonts;
}

bool Game::hasGlobal(std::string_view name) const {
  for (const Globals::Entry& e : Globals::table())
    if (e.name == name) return true;
  return false;
}

bool Game::setGlobal(std::string_view name, Number value) {
  Number* var = world_->g().find(name);
  if (!var) return false;
  *var = value;
  return true;
}

bool Game::hasObject(std::string_view object) const {
  return world_->registry().find(object) != nullptr;
}

bool Game::create(std::string_view object, double x, double y) {
  const Kind* kind = world_->registry().find(object);
  if (!kind) return false;
  world_->create(*kind, x, y);
  return true;
}

const World& Game::world() const { return *world_; }

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "game/game.h"

#include <algorithm>

#include "game/assemble.h"
#include "game/buttons.h"
#include "game/level/catalogue.h"
#include "game/progress/progress_store.h"
#include "game/replay/run_recorder.h"
#include "game/variables.h"
#include "build_settings.h"
#include "engine/manifest.h"
#include "engine/stage.h"

namespace skyshot {

namespace {

std::unique_ptr<Stage> buildWorld(const Platform& platform, uint64_t seed) {
  Registry registry;
  Rooms rooms(roomOrder());
  assembleGame(registry, rooms);
  registry.finalize(Manifest::builtIn());
  return std::make_unique<Stage>(platform, seed, std::move(registry), std::move(rooms),
                                 gameGlobals());
}

}  // namespace

Game::Game(const Platform& platform, uint64_t seed)
    : progress_(std::make_unique<ProgressStore>(*platform.store, *platform.trace, platform.saveDir)),
      recorder_(std::make_unique<RunRecorder>()),
      world_(buildWorld(platform, seed)),
      pieces_(piecesOf(world_->registry())) {
  world_->provide(progress_.get());
  // Every room start lets the progress store look for a file changed on disk,
  // and begins the recording of a level.
  world_->onRoomStart([this] {
    progress_->refresh();
    level_ = levelOfRoom(world_->roomName());
    recorder_->roomStarted(*world_, level_ ? level_->number : 0);
  });
}
Game::~Game() = default;

namespace {

// The rooms a player may meet first, in order of preference.
constexpr std::string_view kFirstRooms[] = {"menu", "lvl1"};
// Buttons whose positions differ by less than this in y stand in one row.
constexpr double kRowHeight = 40;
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
void Game::press(double x, double y) {
  noteMiss(x, y);
  recorder_->pointer(true, x, y);
  world_->queuePress(x, y);
}
void Game::release(double x, double y) {
  recorder_->pointer(false, x, y);
  world_->queueRelease(x, y);
}

namespace {

// The button as the keyboard sees it; the instance must be a button.
ButtonSpot spotOf(const World& w, const Instance& in) {
  const SpriteInfo& s = *in.kind().sprite;
  ButtonSpot b{.x = in.x, .y = in.y,
               .left = in.x - s.originX * in.scale, .top = in.y - s.originY * in.scale,
               .width = s.width * in.scale, .height = s.height * in.scale,
               .id = in.serial()};
  if (const auto* button = dynamic_cast<const Button*>(&in)) b.facts = button->facts(w);
  return b;
}

bool isPressableButton(const Instance& in) {
  return in.active() && in.kind().isButton && in.kind().sprite;
}

}  // namespace

std::optional<ButtonSpot> Game::pauseButton() const {
  // The resume button first: while the overlay opens, the pressed pause button
  // still stands, and a second press on it would open a second overlay.
  const Instance* in = world_->firstActive(*pieces_.resumeButton);
  if (!in) in = world_->firstActive(*pieces_.pauseButton);
  if (!in) return std::nullopt;
  return spotOf(*world_, *in);
}

std::optional<ButtonSpot> Game::levelPauseButton() const {
  const Instance* in = world_->firstActive(*pieces_.pauseButton);
  if (!in) return std::nullopt;
  return spotOf(*world_, *in);
}

bool Game::pressPauseButton() {
  const std::optional<ButtonSpot> b = pauseButton();
  if (!b) return false;
  press(b->x, b->y);
  release(b->x, b->y);
  return true;
}

std::vector<ButtonSpot> Game::timedButtonsAt(double x, double y) const {
  std::vector<ButtonSpot> reached;
  world_->forEachInstance([&](const Instance& in) {
    if (!isPressableButton(in) || !World::hits(in, x, y)) return;
    ButtonSpot b = spotOf(*world_, in);
    if (b.facts.timed) reached.push_back(b);
  });
  return reached;
}

bool Game::onMainMenu() const {
  if (world_->roomName() != kFirstRooms[0]) return false;
  bool pageOver = false;  // the About page's way back stands
  world_->forEachInstance([&](const Instance& in) {
    if (isPressableButton(in) && spotOf(*world_, in).facts.back != ButtonFacts::Back::None)
      pageOver = true;
  });
  return !pageOver;
}

bool Game::restartLevel() {
  if (!inLevel()) return false;
  return world_->startRoom(world_->roomName());
}

std::vector<ButtonSpot> Game::buttons() const {
  std::vector<ButtonSpot> spots;
  world_->forEachInstance([&](const Instance& in) {
    const bool onScreen = in.x >= 0 && in.x < kRoomWidth && in.y >= 0 && in.y < kRoomHeight;
    if (isPressableButton(in) && onScreen) spots.push_back(spotOf(*world_, in));
  });
  // Rows: each starts at the highest button not yet placed and takes every
  // button less than a row's height below it; then left to right.
  std::stable_sort(spots.begin(), spots.end(),
                   [](const ButtonSpot& a, const ButtonSpot& b) { return a.y < b.y; });
  std::vector<int> row(spots.size());
  for (size_t i = 0, r = 0; i < spots.size(); ++r) {
    const double top = spots[i].y;
    for (; i < spots.size() && spots[i].y - top < kRowHeight; ++i) row[i] = static_cast<int>(r);
  }
  std::vector<size_t> order(spots.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return row[a] != row[b] ? row[a] < row[b] : spots[a].x < spots[b].x;
  });
  std::vector<ButtonSpot> sorted;
  sorted.reserve(spots.size());
  for (size_t i : order) sorted.push_back(spots[i]);
  // Copies of one button at one spot are one place to go.
  sorted.erase(std::unique(sorted.begin(), sorted.end(),
                           [](const ButtonSpot& a, const ButtonSpot& b) { return a.samePlace(b); }),
               sorted.end());
  return sorted;
}

bool Game::inLevel() const { return level_ != nullptr; }

void Game::frame() {
  recorder_->frameStarting();
  world_->runFrame();
  recorder_->frameDone(*world_, outcome());
}
const DrawList& Game::picture() const { return world_->picture(); }
uint64_t Game::pictureGeneration() const { return world_->pictureGeneration(); }
std::string_view Game::overlayFont() const { return kOverlayFont; }

std::span<const std::string_view> Game::fonts() {
  static constexpr std::string_view kFonts[] = {"Timer", "BadaBoom", "AMMO", kOverlayFont,
                                                "Menu_score"};
  return kFonts;
}

bool Game::hasGlobal(std::string_view name) const {
  return world_->g().idOf(name).has_value();
}

bool Game::setGlobal(std::string_view name, Number value) {
  Number* var = world_->g().find(name);
  if (!var) return false;
  recorder_->touched();
  *var = value;
  return true;
}

bool Game::hasObject(std::string_view object) const {
  return world_->registry().find(object) != nullptr;
}

bool Game::create(std::string_view object, double x, double y) {
  const Kind* kind = world_->registry().find(object);
  if (!kind) return false;
  recorder_->touched();
  world_->create(*kind, x, y);
  return true;
}

const Stage& Game::world() const { return *world_; }

std::string_view Game::version() { return SKYSHOT_GAME_VERSION; }

void Game::onRunFinished(std::function<void(const Replay&)> f) { recorder_->onFinished(std::move(f)); }

bool Game::startLevel(int level, uint64_t randomState) {
  if (level < 1 || level > static_cast<int>(levels().size())) return false;
  world_->setRandomState(randomState);
  return start(skyshot::level(level).room);
}

std::optional<LevelOutcome> Game::outcome() const {
  const LevelRecord* level = level_;
  const Globals& g = world_->g();
  // The judgement raises the lose panel's flag or the win panel's; both are
  // lowered as the level starts.
  if (!level || (g[var::winOne] != 1 && g[var::loseOne] != 1)) return std::nullopt;
  const Number score = g[var::BONUS];
  const int stars = (score >= level->t1) + (score >= level->t2) + (score >= level->t3);
  return LevelOutcome{.level = level->number, .score = score, .stars = stars};
}

}  // namespace skyshot

namespace skyshot {

std::vector<Game::LevelButton> Game::levelButtons() const {
  std::vector<LevelButton> out;
  for (const LevelRecord& level : levels()) {
    if (const Instance* in = world_->firstActive(pieces_.buttonOf(level)))
      out.push_back({.level = level.number, .x = in->x, .y = in->y});
  }
  return out;
}

}  // namespace skyshot

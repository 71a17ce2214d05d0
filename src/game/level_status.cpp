// SPDX-License-Identifier: MIT
// What the frontend's signs read of the game: the stage a level has reached,
// its targets, the level select's tiles, the kept best score and the shots
// that reached nothing. Everything here only looks; the game runs as before.
#include <algorithm>

#include "engine/registry.h"
#include "engine/stage.h"
#include "game/game.h"
#include "game/level/catalogue.h"
#include "game/progress/progress_store.h"
#include "game/variables.h"

namespace skyshot {

namespace {

// The level's pause button and the pause overlay's resume button, which the
// pause keys press.
constexpr std::string_view kPauseButton = "o_pause";
constexpr std::string_view kResumeButton = "o_play";
// The pieces whose presence tells the stages apart.
constexpr std::string_view kLoadingCountdown = "o_mini_taimer";
constexpr std::string_view kStartButton = "o_btn_start";
constexpr std::string_view kPauseBackground = "o_bg_pause";
constexpr std::string_view kWinBackground = "o_win_bg";
constexpr std::string_view kLoseBackground = "o_lose_bg";
// Where the panel backgrounds stand once placed: a panel shows from then on.
constexpr double kPanelX = 480, kPanelY = 270;
// How many missed shots are kept for their marks.
constexpr size_t kMissesKept = 8;

std::array<int, 3> targetsOf(const LevelRecord& level) { return {level.t1, level.t2, level.t3}; }

bool active(const World& w, const Kind& kind) { return w.firstActive(kind) != nullptr; }

bool panelShown(const World& w, const Kind& kind) {
  const Instance* in = w.firstActive(kind);
  return in && in->x == kPanelX && in->y == kPanelY;
}

/// A level's place in the pieces' per-level lists.
size_t indexOf(const LevelRecord& level) { return static_cast<size_t>(level.number - 1); }

}  // namespace

const Kind& Game::Pieces::clockOf(const LevelRecord& level) const { return *clocks[indexOf(level)]; }
const Kind& Game::Pieces::buttonOf(const LevelRecord& level) const { return *buttons[indexOf(level)]; }

Game::Pieces Game::piecesOf(const Registry& registry) {
  Pieces p{.pauseButton = &registry.require(kPauseButton),
           .resumeButton = &registry.require(kResumeButton),
           .loadingCountdown = &registry.require(kLoadingCountdown),
           .startButton = &registry.require(kStartButton),
           .pauseBackground = &registry.require(kPauseBackground),
           .winBackground = &registry.require(kWinBackground),
           .loseBackground = &registry.require(kLoseBackground),
           .clocks = std::vector<const Kind*>(levels().size()),
           .buttons = std::vector<const Kind*>(levels().size())};
  for (const LevelRecord& level : levels()) {
    p.clocks[indexOf(level)] = &registry.require(level.clock);
    p.buttons[indexOf(level)] = &registry.require(level.button);
  }
  return p;
}

LevelStage Game::stageOf(const LevelRecord& level) const {
  const World& w = *world_;
  if (panelShown(w, *pieces_.winBackground)) return LevelStage::Won;
  if (panelShown(w, *pieces_.loseBackground)) return LevelStage::Lost;
  if (active(w, *pieces_.pauseBackground)) return LevelStage::Paused;
  if (active(w, pieces_.clockOf(level))) return LevelStage::Playing;
  if (active(w, *pieces_.loadingCountdown)) return LevelStage::Loading;
  if (active(w, *pieces_.startButton)) return LevelStage::Starting;
  return LevelStage::None;  // judged, the panel on its way
}

LevelStatus Game::levelStatus() const {
  const World& w = *world_;
  const LevelRecord* level = level_;
  if (!level) return {};
  const Globals& g = w.g();
  return {.level = level->number,
          .stage = stageOf(*level),
          .targets = targetsOf(*level),
          .score = g[var::BONUS],
          .time = g[var::TIMER],
          .shots = g[var::SHOOTER]};
}

std::vector<LevelTile> Game::levelTiles() const {
  const World& w = *world_;
  std::vector<LevelTile> tiles;
  for (const LevelRecord& level : levels()) {
    if (level.select != w.roomName()) continue;
    if (const Instance* button = w.firstActive(pieces_.buttonOf(level)))
      tiles.push_back({level.number, button->x, button->y, targetsOf(level)});
  }
  return tiles;
}

Number Game::keptBest(int level) const { return progress_->peek(bestScoreKey(level)); }

bool Game::answersPressAt(double x, double y) const {
  bool answers = false;
  world_->forEachInstance([&](const Instance& in) {
    if (!answers && in.active() && in.kind().hearsPress && World::hits(in, x, y)) answers = true;
  });
  return answers;
}

void Game::noteMiss(double x, double y) {
  if (levelStatus().stage != LevelStage::Playing || answersPressAt(x, y)) return;
  if (misses_.size() == kMissesKept) misses_.erase(misses_.begin());
  misses_.push_back({x, y, world_->frame()});
}

}  // namespace skyshot

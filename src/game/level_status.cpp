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

bool active(const World& w, std::string_view object) {
  return w.firstActive(w.registry().require(object)) != nullptr;
}

bool panelShown(const World& w, std::string_view object) {
  const Instance* in = w.firstActive(w.registry().require(object));
  return in && in->x == kPanelX && in->y == kPanelY;
}

LevelStage stageOf(const World& w, const LevelRecord& level) {
  if (panelShown(w, kWinBackground)) return LevelStage::Won;
  if (panelShown(w, kLoseBackground)) return LevelStage::Lost;
  if (active(w, kPauseBackground)) return LevelStage::Paused;
  if (active(w, level.clock)) return LevelStage::Playing;
  if (active(w, kLoadingCountdown)) return LevelStage::Loading;
  if (active(w, kStartButton)) return LevelStage::Starting;
  return LevelStage::None;  // judged, the panel on its way
}

}  // namespace

LevelStatus Game::levelStatus() const {
  const World& w = *world_;
  const LevelRecord* level = level_;
  if (!level) return {};
  const Globals& g = w.g();
  return {.level = level->number,
          .stage = stageOf(w, *level),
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
    if (const Instance* button = w.firstActive(w.registry().require(level.button)))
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

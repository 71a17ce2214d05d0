// SPDX-License-Identifier: MIT
// A player for the replay tests and benchmarks: it plays a level through the
// game's own input (presses and releases), tapping the best-paying bird in
// sight and never a plane, and hands back the run the game recorded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backends/memory_ini_store.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "game/variables.h"
#include "game/game.h"
#include "game/level/level_start.h"

namespace skyshot::test {

/// A game on null services and a progress store in memory.
struct QuietGame {
  NullServices null;
  MemoryIniStore store;
  Platform platform{.audio = &null, .ads = &null, .browser = &null, .haptics = &null,
                    .display = &null, .store = &store, .trace = &null, .saveDir = "/save"};
  Game game{platform, 7};
};

/// Points a tap on a bird is worth, 0 for anything else (planes cost points).
inline int pointsOf(std::string_view object) {
  struct Worth {
    std::string_view prefix;
    int points;
  };
  static constexpr Worth kWorth[] = {{"o_tukan", 90}, {"o_colibri", 70}, {"o_sova", 60},
                                     {"o_fire_bird", 50}, {"o_bird_1", 30}, {"o_afro", 30},
                                     {"o_orel", 20}};
  for (const Worth& w : kWorth)
    if (object.substr(0, w.prefix.size()) == w.prefix) return w.points;
  return 0;
}

/// Plays the level that runs in `game` to its judgement, a tap every
/// `every` frames at most, and returns the run the game finished (nullopt when
/// none came within `limit` frames).
inline std::optional<Replay> playToTheEnd(Game& game, int every = 3, int limit = 20000) {
  std::optional<Replay> run;
  game.onRunFinished([&run](const Replay& r) { run = r; });
  const World& w = game.world();
  int wait = 0;
  bool started = false;  // the start button takes one tap (a second would keep it)
  for (int i = 0; i < limit && !run; ++i) {
    const Instance* start = w.firstActive(w.registry().require("o_btn_start"));
    if (wait > 0) {
      --wait;
    } else if (start && !started) {
      game.press(start->x, start->y);
      game.release(start->x, start->y);
      started = true;
      wait = 2;
    } else if (!start && w.g()[var::SHOOTER] > 0) {
      const Instance* best = nullptr;
      w.forEachInstance([&](const Instance& in) {
        const int points = pointsOf(in.object());
        if (in.active() && points > 0 && in.x > 40 && in.x < 920 &&
            (!best || points > pointsOf(best->object())))
          best = &in;
      });
      if (best) {
        game.press(best->x, best->y);
        game.release(best->x, best->y);
        wait = every;
      }
    }
    game.frame();
  }
  game.onRunFinished(nullptr);
  return run;
}

}  // namespace skyshot::test

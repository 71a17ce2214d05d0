// SPDX-License-Identifier: MIT
// Whole frames (the five update steps and the drawing) of a level in play:
// the hardest level as it is played, with its spawners and random taps, and
// the same room with a flock of N flyers kept in the sky, to show how the
// cost of a frame grows with the number of instances. The floor is the same
// work per flyer in the plainest fast code, over an array of structs: each
// flock's run prints how many floors it costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "game/variables.h"
#include "game/flyers/flyer_kinds.h"
#include "game/game.h"
#include "game/game_access.h"
#include "engine/random.h"
#include "engine/services.h"
#include "backends/memory_ini_store.h"
#include "engine/draw_list.h"
#include "engine/stage.h"

namespace skyshot {
namespace {

/// A game whose services do nothing: no event log grows while it runs.
struct QuietGame {
  NullServices null;
  MemoryIniStore store;
  Game game;

  QuietGame() : game(platform(), 1) {}
  Platform platform() {
    return {.audio = &null, .ads = &null, .browser = &null, .haptics = &null,
            .display = &null, .store = &store, .trace = &null, .saveDir = "/save"};
  }
  Stage& w() { return GameAccess::world(game); }

  /// Starts a level and plays it as a player does: waits out the loading,
  /// then presses the start button.
  void play(std::string_view room) {
    game.start(room);
    for (int i = 0; i < 1000 && !w().firstActive(w().registry().require("o_btn_start")); ++i) game.frame();
    game.press(480, 300);
    game.release(480, 300);
    for (int i = 0; i < 60; ++i) game.frame();
  }
  /// Keeps the level from ending: the clock and the ammunition never run out.
  void keepGoing() {
    Globals& g = w().g();
    if (g[var::TIMER] < 100) g[var::TIMER] = 1000;
    if (g[var::SHOOTER] < 100) g[var::SHOOTER] = 1000;
  }
  int live() {
    int n = 0;
    w().forEachInstance([&](const Instance&) { ++n; });
    return n;
  }
};

// Frames a second, the live instances, and the time of a frame shared out
// over them (time per instance per frame).
void report(benchmark::State& state, int live) {
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["live"] = live;
  state.counters["ns/instance"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * std::max(live, 1),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The hardest level as played: two bird spawners, two plane spawners, crates,
// tokens, banners; a tap about every fourth frame, mostly in the flight band.
void BM_LevelInFullPlay(benchmark::State& state) {
  QuietGame q;
  q.play("lvl16");
  Random taps(3);
  for (int i = 0; i < 600; ++i) q.game.frame();  // the sky fills up
  // The live count is sampled every 1,024 frames. The loop counts its frames
  // itself: state.iterations() stays 0 until the loop ends.
  long long liveSum = 0, samples = 0;
  uint64_t frames = 0;
  for (auto _ : state) {
    q.keepGoing();
    if (taps.upTo(3) == 0) {
      const double x = taps.upTo(800), y = 150 + taps.upTo(300);
      q.game.press(x, y);
      q.game.release(x, y);
    }
    q.game.frame();
    if ((++frames & 1023) == 0) {
      liveSum += q.live();
      ++samples;
    }
  }
  report(state, samples ? static_cast<int>(liveSum / samples) : q.live());
}
BENCHMARK(BM_LevelInFullPlay);

// The floor: what a frame must do for each flyer at the least, written
// straight over an array of structs. Each flyer counts its countdown (off, as
// a flyer's are), moves, is held to the flight band, is replaced at its entry
// edge once past the far one, and writes its sprite command.
struct FloorFlyer {
  double x, y, dx, dy, scale;
  uint64_t serial;
  int countdown;
  SpriteId sprite;
  Rgb tint;
};

class Floor {
 public:
  explicit Floor(int flock) {
    Random rnd(5);
    const auto kinds = flyerKinds();
    for (int i = 0; i < flock; ++i) {
      const FlyerKind& k = kinds[static_cast<size_t>(i) % kinds.size()];
      flyers_.push_back({.x = kLeftExit + rnd.upTo(static_cast<int>(kRightEntry - kLeftExit)),
                         .y = static_cast<double>(rnd.upTo(500)),
                         .dx = static_cast<double>(k.speed),
                         .dy = 0,
                         .scale = 1,
                         .serial = static_cast<uint64_t>(i) + 1,
                         .countdown = 0,
                         .sprite = static_cast<SpriteId>(i % 14),
                         .tint = kWhite});
    }
    picture_.resize(flyers_.size());
  }
  void frame() {
    ++frame_;
    DrawCmd* out = picture_.data();
    for (FloorFlyer& f : flyers_) {
      if (f.countdown > 0) --f.countdown;
      f.x += f.dx;
      f.y = std::clamp(f.y + f.dy, kBandTop, kBandBottom);
      if (f.x > kRightEntry) f.x = kLeftEntry;
      if (f.x < kLeftExit) f.x = kRightEntry;
      // Field by field: a whole command built first and copied would wait on
      // its own stores.
      DrawCmd& c = *out++;
      c.x = f.x;
      c.y = f.y;
      c.scale = f.scale;
      c.id = f.serial;
      c.subimage = static_cast<int>((frame_ + f.serial * 3) / 4 % 2);
      c.sprite = f.sprite;
      c.color = f.tint;
    }
  }
  double firstX() const { return picture_.empty() ? 0 : picture_[0].x; }

 private:
  std::vector<FloorFlyer> flyers_;
  std::vector<DrawCmd> picture_;
  uint64_t frame_ = 0;
};

using Clock = std::chrono::steady_clock;

double nanosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

/// The floor's time of one frame for a flock, timed once per flock size over
/// at least a tenth of a second.
double floorFrameNs(int flock) {
  static std::map<int, double> timed;
  if (auto it = timed.find(flock); it != timed.end()) return it->second;
  Floor floor(flock);
  for (int i = 0; i < 100; ++i) floor.frame();
  long long frames = 0;
  const Clock::time_point start = Clock::now();
  do {
    for (int i = 0; i < 100; ++i) floor.frame();
    frames += 100;
    benchmark::DoNotOptimize(floor.firstX());
  } while (nanosecondsSince(start) < 1e8);
  return timed[flock] = nanosecondsSince(start) / static_cast<double>(frames);
}

void BM_FlatFloor(benchmark::State& state) {
  const int flock = static_cast<int>(state.range(0));
  Floor floor(flock);
  for (auto _ : state) {
    floor.frame();
    benchmark::DoNotOptimize(floor.firstX());
  }
  report(state, flock);
}
BENCHMARK(BM_FlatFloor)->Arg(20)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// A level room in play (clock, gun, banners, panel pieces, its bird spawner)
// with a flock of N flyers on top: every flyer that leaves at the far edge is
// replaced at its entry edge right after the frame that removes it, so the
// sky holds N flyers throughout. Replacing them costs what spawning costs.
void BM_FramesWithFlyers(benchmark::State& state) {
  const int flock = static_cast<int>(state.range(0));
  QuietGame q;
  q.play("lvl1");
  Stage& w = q.w();
  const auto kinds = flyerKinds();
  std::vector<const Kind*> kindOf;
  for (const FlyerKind& k : kinds) kindOf.push_back(w.registry().find(k.object));

  // Frames until a flyer of speed s created at x between frames is removed.
  auto lifetime = [](double x, double s) {
    const double flights = s > 0 ? (kRightEntry - x) / s : (x - kLeftExit) / -s;
    return static_cast<int>(std::floor(flights)) + 2;
  };
  constexpr int kRing = 256;  // longer than any flyer's crossing
  std::vector<std::vector<int>> due(kRing);
  Random rnd(5);
  uint64_t frame = 0;
  auto launch = [&](int k, double x) {
    const FlyerKind& fk = kinds[static_cast<size_t>(k)];
    w.create(*kindOf[static_cast<size_t>(k)], x, rnd.upTo(500));
    due[(frame + static_cast<uint64_t>(lifetime(x, static_cast<double>(fk.speed)))) % kRing]
        .push_back(k);
  };
  // Spread the first flock along the whole crossing, so that it leaves evenly.
  for (int i = 0; i < flock; ++i) {
    const int k = i % static_cast<int>(kinds.size());
    launch(k, kLeftExit + rnd.upTo(static_cast<int>(kRightEntry - kLeftExit)));
  }
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    q.keepGoing();
    q.game.frame();
    ++frame;
    // New flyers are due at least two frames on, never in this frame's slot.
    std::vector<int>& now = due[frame % kRing];
    for (size_t i = 0; i < now.size(); ++i)
      launch(now[i], entryX(kinds[static_cast<size_t>(now[i])].heading));
    now.clear();
  }
  const double frameNs = nanosecondsSince(start) / static_cast<double>(std::max<uint64_t>(frame, 1));
  report(state, q.live());
  // The frame against the floor's for the same flock: per flyer, the same ratio.
  state.counters["floors"] = frameNs / floorFrameNs(flock);
}
BENCHMARK(BM_FramesWithFlyers)->Arg(20)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace skyshot

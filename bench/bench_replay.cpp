// SPDX-License-Identifier: MIT
// Checking a replay: what `skyshot-sim --verify` does for a level won by the
// test bot, in a fresh game each time (building the game counts too).
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "game/replay.h"
#include "replay_bot.h"

namespace skyshot {
namespace {

// Level 7, a level from the middle of the game, won once by the bot.
const Replay& typicalRun() {
  static const Replay run = [] {
    test::QuietGame q;
    q.game.start("lvl7");
    return test::playToTheEnd(q.game).value_or(Replay{});
  }();
  return run;
}

void BM_VerifyReplay(benchmark::State& state) {
  const Replay& run = typicalRun();
  if (run.outcome.stars == 0) return state.SkipWithError("the bot did not win the level");
  int64_t frames = 0;
  for (auto _ : state) {
    test::QuietGame q;
    const ReplayCheck c = checkReplay(q.game, run);
    if (!c.verified) return state.SkipWithError("the replay did not verify");
    frames += c.frames;
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["replay_bytes"] = static_cast<double>(encodeReplay(run).size());
  state.counters["frames"] = run.frames;
}
BENCHMARK(BM_VerifyReplay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skyshot

// SPDX-License-Identifier: MIT
// libFuzzer target for the replay reader: any bytes are read without harm,
// as a replay or with a reason; a replay read writes back to bytes that read
// as the same run, and a short one plays through to its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "backends/memory_ini_store.h"
#include "game/game.h"
#include "game/replay.h"

namespace {

using skyshot::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyshot;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ReplayReading reading = decodeReplay(bytes, Game::version());
  check((reading.problem == ReplayProblem::None) == reading.message.empty());
  if (const auto text = replayFromText(bytes)) check(replayToText(*text) == bytes);
  if (reading.problem != ReplayProblem::None) return 0;
  const ReplayReading again = decodeReplay(encodeReplay(reading.replay), Game::version());
  check(again.problem == ReplayProblem::None && again.replay == reading.replay);
  if (reading.replay.frames > 3000) return 0;
  NullServices null;
  MemoryIniStore store;
  const Platform platform{.audio = &null, .ads = &null, .browser = &null, .haptics = &null,
                          .display = &null, .store = &store, .trace = &null, .saveDir = "/fuzz"};
  Game game(platform, 1);
  const ReplayCheck result = checkReplay(game, reading.replay);
  check(result.frames <= reading.replay.frames);
  return 0;
}

// SPDX-License-Identifier: MIT
#include "verify.h"

#include <ostream>
#include <sstream>

#include "backends/file/replay_folder.h"
#include "backends/memory_ini_store.h"
#include "game/game.h"
#include "game/replay.h"
#include "script.h"

namespace skyshot {

namespace {

// A JSON string: quotes, backslashes and anything outside printable ASCII escaped.
std::string jsonText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u > 0x7E) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int verifyReplayFile(const std::string& path, std::ostream& out, std::ostream& err) {
  std::string bytes, problem;
  if (!readReplayFile(path, bytes, problem)) {
    err << "skyshot-sim: " << sim::quote(path) << " " << problem << "\n";
    return 2;
  }
  const ReplayReading reading = decodeReplay(bytes, Game::version());
  const Replay& replay = reading.replay;
  // Another version's replay counts as readable only if its version text is present. Without one
  // it ends here with status 2 and no JSON.
  if (reading.problem == ReplayProblem::NotAReplay || reading.problem == ReplayProblem::Damaged ||
      (reading.problem == ReplayProblem::OtherVersion && replay.version.empty())) {
    err << "skyshot-sim: " << sim::quote(path) << " is " << reading.message << "\n";
    return 2;
  }
  std::ostringstream line;
  const LevelOutcome& claimed = replay.outcome;
  if (reading.problem == ReplayProblem::OtherVersion) {
    // Nothing is played in this branch: the figures are the replay's own claims, printed beside
    // "verified": false.
    line << "{\"verified\": false, \"level\": " << claimed.level << ", \"score\": " << claimed.score
         << ", \"stars\": " << claimed.stars << ", \"version\": " << jsonText(replay.version)
         << ", \"problem\": " << jsonText(reading.message) << "}";
    out << line.str() << '\n';
    out.flush();
    // The flush comes first so that a failed write shows in the stream state; it then turns status
    // 1 into 2.
    return out ? 1 : 2;
  }
  // A game of its own on a store in memory: nothing is read or written on disk.
  NullServices null;
  MemoryIniStore store;
  // The platform holds plain addresses of null and store, so both are declared before the game and
  // outlive it.
  const Platform platform{.audio = &null, .ads = &null, .browser = &null, .haptics = &null,
                          .display = &null, .store = &store, .trace = &null, .saveDir = "/nonexistent"};
  Game game(platform, 1);
  const ReplayCheck check = checkReplay(game, replay);
  // These figures come from the run just played, not from the file. The file's claims follow under
  // the recorded_ names, and only when the check fails.
  line << "{\"verified\": " << (check.verified ? "true" : "false")
       << ", \"level\": " << check.outcome.level << ", \"score\": " << check.outcome.score
       << ", \"stars\": " << check.outcome.stars << ", \"frames\": " << check.frames
       << ", \"version\": " << jsonText(replay.version);
  if (!check.verified) {
    line << ", \"recorded_score\": " << claimed.score << ", \"recorded_stars\": " << claimed.stars
         << ", \"recorded_frames\": " << replay.frames << ", \"first_difference_frame\": ";
    // Tests whether a frame is present, not its value, so a difference at frame 0 prints 0 and
    // only a missing one prints null.
    if (check.firstDifference)
      line << *check.firstDifference;
    else
      line << "null";
  }
  line << "}";
  out << line.str() << '\n';
  out.flush();
  // A result that could not be written outranks the verdict, so even a verified replay then ends
  // with status 2.
  if (!out) return 2;
  return check.verified ? 0 : 1;
}

}  // namespace skyshot

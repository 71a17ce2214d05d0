// SPDX-License-Identifier: MIT
// Replays: one level as it was played, enough to play it again exactly. The
// game is deterministic, so a run is its level, the state of the random
// source as the level started, and the pointer input of every frame (keys and
// gamepad reach the game as presses and releases at the aim, so those are
// kept too). The file form carries the game's version and a checksum; the
// player feeds a run back into a game of its own, frame by frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/globals.h"

namespace skyshot {

class Game;

/// One pointer press or release, and the frame of the level it reached.
struct ReplayInput {
  uint32_t frame = 0;  ///< frames of the level already run when it was queued
  bool press = true;   ///< a press (false: a release)
  double x = 0, y = 0;  ///< room pixels, exactly as the game got them
  friend bool operator==(const ReplayInput&, const ReplayInput&) = default;
};

/// The score after a frame in which it changed: how a check finds the first
/// frame where a replay goes another way.
struct ScoreMark {
  uint32_t frame = 0;  ///< the frame of the level (0 is its first)
  Number score = 0;    ///< the score after it
  friend bool operator==(const ScoreMark&, const ScoreMark&) = default;
};

/// How a level ended: its score and stars (0 stars: lost).
struct LevelOutcome {
  int level = 0;
  Number score = 0;
  int stars = 0;
  friend bool operator==(const LevelOutcome&, const LevelOutcome&) = default;
};

/// One level as it was played, from its start to its judgement.
struct Replay {
  std::string version;      ///< the game version that recorded it
  LevelOutcome outcome;     ///< the level, and how it ended
  uint64_t random = 0;      ///< the random source as the level started
  uint32_t frames = 0;      ///< frames from the level's start to its judgement, inclusive
  std::vector<ReplayInput> inputs;  ///< in the order the game got them
  std::vector<ScoreMark> scores;    ///< each change of the score
  friend bool operator==(const Replay&, const Replay&) = default;
};

/// The longest run kept: an hour of play, pauses included.
inline constexpr uint32_t kMaxReplayFrames = 30 * 60 * 60;

/// True when run a is a better run of its level than b: more stars, then the
/// higher score.
bool betterRun(const LevelOutcome& a, const LevelOutcome& b);

/// The file form: a short header, the run, a CRC-32 of all before it.
std::string encodeReplay(const Replay& replay);

/// Why bytes could not be read as a replay of this game.
enum class ReplayProblem {
  None,
  NotAReplay,    ///< it does not start as a replay does
  Damaged,       ///< it starts as one, but the checksum or the contents are wrong
  OtherVersion,  ///< a sound replay from another version of the game
};

/// What reading bytes as a replay gave.
struct ReplayReading {
  ReplayProblem problem = ReplayProblem::None;
  std::string message;  ///< one line saying what is wrong (empty when all is well)
  Replay replay;        ///< the run (its version is set for OtherVersion too)
};

/// Reads the file form. Any bytes are safe to give; nothing but a whole,
/// checked replay recorded by `version` comes back without a problem.
ReplayReading decodeReplay(std::string_view bytes, std::string_view version);

/// The file form as text for an address: base64url without padding.
std::string replayToText(std::string_view bytes);
/// The bytes back from replayToText's text; nullopt for any other character.
std::optional<std::string> replayFromText(std::string_view text);

/// Plays a run again in a game of its own (which it owns not): starts the
/// run's level as it started, then feeds every frame its inputs.
class ReplayPlayer {
 public:
  /// Starts the replay's level in `game`. ok() is false when the game has no
  /// such level.
  ReplayPlayer(Game& game, const Replay& replay);

  /// True when the level started.
  bool ok() const { return ok_; }
  /// Runs the next frame with its inputs. False, and nothing run, once every
  /// recorded frame has run.
  bool frame();
  /// Frames run so far.
  uint32_t played() const { return played_; }
  /// True once every recorded frame has run.
  bool done() const { return played_ >= replay_.frames; }
  /// The last pointer input fed to the game (for the crosshair), if any.
  const ReplayInput* lastInput() const { return lastInput_; }
  /// True when the frame just run had a press in it (a tap to show).
  bool pressedThisFrame() const { return pressed_; }
  /// The run being played.
  const Replay& replay() const { return replay_; }

 private:
  Game& game_;
  const Replay& replay_;
  bool ok_ = false;
  uint32_t played_ = 0;
  size_t next_ = 0;  // the next input to feed
  const ReplayInput* lastInput_ = nullptr;
  bool pressed_ = false;
};

/// What playing a replay again showed.
struct ReplayCheck {
  bool verified = false;       ///< the same judgement, score and stars at the same frame
  bool judged = false;         ///< the level was judged when played again
  LevelOutcome outcome;        ///< how it ended played again (or stood at its last frame)
  uint32_t frames = 0;         ///< frames played again
  std::optional<uint32_t> firstDifference;  ///< the first frame whose result differs
};

/// Plays the replay in `game` (a fresh game on a store of its own) and
/// compares every frame's score and the judgement with what it recorded.
ReplayCheck checkReplay(Game& game, const Replay& replay);

}  // namespace skyshot

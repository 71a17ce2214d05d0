// SPDX-License-Identifier: MIT
// The game core as the apps see it: start it, feed it pointer input, run
// frames, and paint what the last frame drew; the debug commands (set a
// variable, create an instance, switch rooms) and a read-only view of the
// running world. The core never reads a clock or a device; everything from
// outside comes in through the Platform services.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/globals.h"
#include "engine/services.h"
#include "game/replay.h"

namespace skyshot {

class Stage;
class ProgressStore;
class RunRecorder;
struct GameAccess;
struct Kind;
struct LevelRecord;
class Registry;

// Beside the rules: what a button is to the keyboard and the input path.
/// What the keyboard's focus, its keys and the double-tap guard read of a
/// button. Nothing in the game reads it: the rules never change by it.
struct ButtonFacts {
  /// Where Esc or the gamepad's B leads: the way back off a screen, or
  /// closing a page over a screen (which goes first).
  enum class Back { None, Screen, Page };
  bool acts = true;     ///< a press on it does something (a panel's background does not)
  bool locked = false;  ///< a gated button whose gate is closed: a press does nothing now
  bool timed = false;   ///< a delayed or self-removing button: it acts at a firing
  bool pending = false; ///< timed, pressed once, and its action or removal not yet done
  bool main = false;    ///< the screen's main action, the keyboard's first stop
  bool restarts = false;  ///< it restarts the level (R presses it)
  Back back = Back::None;
};

/// A button standing in the room, as the keyboard and the input path see it.
struct ButtonSpot {
  double x = 0, y = 0;  ///< its own position in room pixels, where a tap reaches it
  double left = 0, top = 0, width = 0, height = 0;  ///< its hit box as it stands
  uint64_t id = 0;      ///< its instance's serial (the same in every frame)
  ButtonFacts facts;    ///< what it is and how it stands now
  /// True for the same place (copies of one button at one spot are one place).
  bool samePlace(const ButtonSpot& o) const { return x == o.x && y == o.y; }
};

/// How far a running level has come, as the signs drawn over it see it.
enum class LevelStage { None, Loading, Starting, Playing, Paused, Won, Lost };

/// A level's state for the signs the frontend draws over the game.
struct LevelStatus {
  int level = 0;  ///< 1 .. 16 while one of the level rooms runs, else 0
  LevelStage stage = LevelStage::None;
  std::array<int, 3> targets{};  ///< the final scores that earn one, two and three stars
  Number score = 0, time = 0, shots = 0;  ///< the HUD's three numbers
};

/// A level's tile on a level select screen.
struct LevelTile {
  int level = 0;
  double x = 0, y = 0;  ///< where its button stands (the middle of the tile)
  std::array<int, 3> targets{};
};

/// Where a shot went that reached nothing (no flyer, crate or button).
struct MissedShot {
  double x = 0, y = 0;  ///< room pixels
  uint64_t frame = 0;   ///< the frame count when it was fired
};

class Game {
 public:
  /// Builds the whole game (every object kind, every room) on these services.
  /// Nothing runs until start().
  Game(const Platform& platform, uint64_t seed);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Starts a room by name (the game proper starts at "menu"). False when no
  /// room has that name.
  bool start(std::string_view room);
  /// Starts the room a player meets first (the menu; the first level in a build
  /// without menus). False, with a message that names the rooms, when the game
  /// has neither.
  bool startFirstRoom(std::string& error);
  /// True when a room has that name.
  bool hasRoom(std::string_view room) const;

  /// Queues a pointer press or release at room coordinates (960 x 540); it is
  /// delivered in the next frame's pointer-input step, in queue order.
  void press(double x, double y);
  void release(double x, double y);

  /// Queues a tap (press and release) on the button that pauses or resumes the
  /// level where it stands: the pause overlay's resume button while the overlay
  /// is up, else the level's pause button. False, and nothing queued, when
  /// neither is active.
  bool pressPauseButton();
  /// The button pressPauseButton() would tap, if there is one.
  std::optional<ButtonSpot> pauseButton() const;
  /// The level's pause button itself, while it stands (also under the
  /// overlay it opened, until it removes itself).
  std::optional<ButtonSpot> levelPauseButton() const;
  /// The delayed and self-removing buttons that a press at (x, y) would reach
  /// now (active, the point in their hit box), with their state.
  std::vector<ButtonSpot> timedButtonsAt(double x, double y) const;
  /// True while the main menu runs with nothing over it (no About page).
  bool onMainMenu() const;
  /// Starts the running level over now, as a restart button does when it acts.
  /// False outside a level.
  bool restartLevel();

  /// The active buttons standing on the screen, in reading order: rows from top
  /// to bottom, left to right within a row (one entry for copies at one spot).
  std::vector<ButtonSpot> buttons() const;
  /// True while one of the level rooms runs (the desktop shows a crosshair
  /// pointer there).
  bool inLevel() const;

  /// Runs one whole frame: the five update steps, then drawing.
  void frame();

  /// What the last frame drew, in drawing order.
  const DrawList& picture() const;
  /// Goes up whenever a frame drew a picture that differs from the one before;
  /// a shell paints only when it has moved since the last paint.
  uint64_t pictureGeneration() const;

  /// The font of the overlays the apps draw over the game ("tap to continue").
  std::string_view overlayFont() const;
  /// Every font the game writes in (an app's font list must have each).
  static std::span<const std::string_view> fonts();

  /// True when a game-wide variable has that name.
  bool hasGlobal(std::string_view name) const;
  /// Sets a game-wide variable. False when no variable has that name.
  bool setGlobal(std::string_view name, Number value);
  /// True when an object has that name.
  bool hasObject(std::string_view object) const;
  /// Creates an instance now (its creation handler runs before this returns).
  /// False when no object has that name.
  bool create(std::string_view object, double x, double y);

  /// The running world as it stands: globals, instances, the room.
  const Stage& world() const;

  // ---- replays ----
  /// The game's version, as its replays carry it.
  static std::string_view version();
  /// Hands every level run that ended in its judgement (won or lost) to f, as
  /// the judgement comes; a run that set() or create() changed is not handed
  /// on, as it could not be played again.
  void onRunFinished(std::function<void(const Replay&)> f);
  /// Starts level n (1 .. 16) as it starts in play, with the random source in
  /// this state. False when there is no such level.
  bool startLevel(int level, uint64_t randomState);
  /// How the running level was judged; nullopt outside a level and until its
  /// judgement.
  std::optional<LevelOutcome> outcome() const;
  /// The level select's buttons standing in the room: each one's level and place.
  struct LevelButton {
    int level = 0;
    double x = 0, y = 0;
  };
  std::vector<LevelButton> levelButtons() const;

  // ---- what the frontend's signs read; none of it changes the game ----
  /// The running level's stage, targets and HUD numbers (level 0 outside one).
  LevelStatus levelStatus() const;
  /// The level tiles of the level select screen that runs (none elsewhere).
  std::vector<LevelTile> levelTiles() const;
  /// The best score kept for level n, read from the progress store without
  /// the game seeing the read (it is not traced).
  Number keptBest(int level) const;
  /// True when a press at (x, y) would reach something that answers it.
  bool answersPressAt(double x, double y) const;
  /// The latest shots fired in play that reached nothing, oldest first.
  std::span<const MissedShot> missedShots() const { return misses_; }

 private:
  friend struct GameAccess;  // the tests' way in (game/game_access.h)
  void noteMiss(double x, double y);  // remembers a shot in play that reaches nothing

  /// The objects the queries above look for, found once as the game is
  /// assembled (looking them up by name is for the sim's console and tests).
  struct Pieces {
    const Kind* pauseButton;
    const Kind* resumeButton;
    const Kind* loadingCountdown;
    const Kind* startButton;
    const Kind* pauseBackground;
    const Kind* winBackground;
    const Kind* loseBackground;
    std::vector<const Kind*> clocks, buttons;  ///< each level's, by its number - 1
    const Kind& clockOf(const LevelRecord& level) const;
    const Kind& buttonOf(const LevelRecord& level) const;
  };
  static Pieces piecesOf(const Registry& registry);
  LevelStage stageOf(const LevelRecord& level) const;

  std::unique_ptr<ProgressStore> progress_;
  std::unique_ptr<RunRecorder> recorder_;
  std::unique_ptr<Stage> world_;
  std::vector<MissedShot> misses_;  // for the frontend's miss marks, the latest few
  // The level whose room runs (nullptr in any other room), found once as the
  // room starts so that what is asked every frame looks nothing up by name.
  const LevelRecord* level_ = nullptr;
  Pieces pieces_;
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "frontend/watch.h"

#include <algorithm>

#include "frontend/texts.h"
#include "game/game.h"

namespace skyshot {

namespace {

// The controls along the bottom of the room: three speeds, pause, leave.
struct ControlSpot {
  // Left edge and width in room pixels; the controls share one top and height, so a spot needs
  // nothing more.
  double x, w;
};
constexpr double kControlsTop = 500, kControlHeight = 34;
constexpr ControlSpot kSpeedSpots[] = {{300, 60}, {370, 60}, {440, 60}};
constexpr ControlSpot kPauseSpot = {520, 110};
constexpr ControlSpot kLeaveSpot = {650, 110};
// Matched by index with kSpeedSpots and texts::kWatchSpeeds: press() and layOut() use one index
// for all three, so they must keep the same length and order.
constexpr int kSpeeds[] = {1, 2, 4};
constexpr int kTapFrames = 8;  // a tap's mark shows this many frames

constexpr Rgb kBar{20, 24, 40};
constexpr Rgb kChosen{250, 190, 40};
constexpr Rgb kLabel{255, 255, 255};
constexpr Rgb kTapMark{255, 70, 70};

// The right and bottom edges are outside: the first speed covers x from 300 up to but not
// including 360.
bool inside(const ControlSpot& s, double x, double y) {
  return x >= s.x && x < s.x + s.w && y >= kControlsTop && y < kControlsTop + kControlHeight;
}

}  // namespace

// The player is built from the replay_ member, since the parameter has already been moved from.
Watch::Watch(const Platform& platform, Replay replay)
    : game_(std::make_unique<Game>(platform, 1)),
      replay_(std::move(replay)),
      step_(1.0 / 30, 3) {
  player_ = std::make_unique<ReplayPlayer>(*game_, replay_);
  title_ = std::string(texts::kWatching) + " - LEVEL " + std::to_string(replay_.outcome.level);  // "REPLAY - LEVEL 3"
  if (ok()) game_->frame();  // nothing of the run yet: the level's first picture
  layOut();
}

// Defined here because the header only forward-declares Game, and unique_ptr needs the complete
// type to delete it.
Watch::~Watch() = default;

bool Watch::ok() const { return player_->ok(); }
bool Watch::over() const { return player_->done(); }
uint32_t Watch::played() const { return player_->played(); }
const DrawList& Watch::picture() const { return game_->picture(); }
// Game time is turned back into clock time: 0.02 s to the next step is a 0.01 s wait at 2x. Paused
// or over, no frame is due, so it is a flat quarter second.
double Watch::secondsToNextFrame() const { return paused_ || over() ? 0.25 : step_.untilNext() / speed_; }

int Watch::advance(double nowSeconds) {
  const double elapsed = clockSet_ ? nowSeconds - lastSeconds_ : 0;
  // Stored before the early return below, so that time spent paused is not counted as elapsed on
  // resuming.
  lastSeconds_ = nowSeconds;
  clockSet_ = true;
  if (paused_ || over() || left_) return 0;
  const int frames = step_.advance(elapsed * speed_);
  int ran = 0;
  // Stops early when the player has no frame left, so ran counts only the frames that really
  // played.
  for (; ran < frames && player_->frame(); ++ran) {
    if (player_->pressedThisFrame()) {
      // A new press restarts the mark at its full count. It is lowered per replay frame, not by
      // the clock, so it stands still during a pause and passes faster at 4x.
      tapShown_ = kTapFrames;
      tapX_ = player_->lastInput()->x;
      tapY_ = player_->lastInput()->y;
    } else if (tapShown_ > 0) {
      --tapShown_;
    }
  }
  if (ran > 0) layOut();
  return ran;
}

void Watch::setSpeed(int speed) {
  speed_ = speed;
  // The limit grows with the speed because frames come faster: 12 frames at 4x last as long on the
  // clock as 3 at 1x, a tenth of a second.
  step_ = FixedStep(1.0 / 30, 3 * speed);  // a stall never fast-forwards, at any speed
  layOut();
}

void Watch::togglePause() {
  paused_ = !paused_;
  step_.reset();
  layOut();
}

bool Watch::press(double x, double y) {
  for (size_t i = 0; i < std::size(kSpeedSpots); ++i)
    if (inside(kSpeedSpots[i], x, y)) {
      setSpeed(kSpeeds[i]);
      return true;
    }
  if (inside(kPauseSpot, x, y)) {
    togglePause();
    return true;
  }
  if (inside(kLeaveSpot, x, y)) {
    left_ = true;
    return true;
  }
  return false;
}

bool Watch::key(Key k) {
  switch (k) {
    case Key::Space:
    case Key::P:
      togglePause();
      return true;
    case Key::Tab: {
      const int* at = std::find(std::begin(kSpeeds), std::end(kSpeeds), speed_);
      // Steps 1, 2, 4 and back to 1: at 4 the next entry would be the end of the table.
      setSpeed(at + 1 < std::end(kSpeeds) ? at[1] : kSpeeds[0]);
      return true;
    }
    case Key::Escape:
      left_ = true;
      return true;
    default:
      return false;
  }
}

AimPoint Watch::aim() const {
  const ReplayInput* last = player_->lastInput();
  if (!last) return {};
  return {.x = last->x, .y = last->y, .shown = true};
}

// Rebuilds all marks from the current state and moves the generation on, so whatever changes the
// speed, the pause or the frame must call it afterwards. Boxes are added before the texts that
// stand on them.
void Watch::layOut() {
  ++generation_;
  marks_.clear();
  auto box = [this](double x, double y, double w, double h, Rgb c, double alpha) {
    marks_.push_back({.kind = OverlayMark::Kind::Box, .x = x, .y = y, .w = w, .h = h, .color = c,
                      .alpha = alpha});
  };
  auto text = [this](double x, double y, std::string_view t, Rgb c) {
    marks_.push_back({.kind = OverlayMark::Kind::Text, .x = x, .y = y, .color = c, .text = t,
                      .font = kOverlayMarkFont});
  };
  // One bar along the bottom, clear of the game's score, clock and pause button.
  const std::string_view state = over() ? texts::kWatchOver : paused_ ? texts::kWatchPaused : "";
  box(0, kControlsTop - 6, kRoomWidth, kRoomHeight - kControlsTop + 6, kBar, 0.6);
  text(12, kControlsTop + 6, title_, kLabel);
  if (!state.empty()) text(780, kControlsTop + 6, state, kChosen);
  for (size_t i = 0; i < std::size(kSpeedSpots); ++i) {
    const ControlSpot& s = kSpeedSpots[i];
    const bool chosen = kSpeeds[i] == speed_;
    box(s.x, kControlsTop, s.w, kControlHeight, chosen ? kChosen : kBar, 0.85);
    text(s.x + 16, kControlsTop + 6, texts::kWatchSpeeds[i], chosen ? kBar : kLabel);
  }
  box(kPauseSpot.x, kControlsTop, kPauseSpot.w, kControlHeight, kBar, 0.85);
  text(kPauseSpot.x + 18, kControlsTop + 6, paused_ ? texts::kWatchPlay : texts::kWatchPause, kLabel);
  box(kLeaveSpot.x, kControlsTop, kLeaveSpot.w, kControlHeight, kBar, 0.85);
  text(kLeaveSpot.x + 18, kControlsTop + 6, texts::kWatchLeave, kLabel);
  // Centred on the tap and fading as the count falls: opacity 0.86 at 8 frames left, 0.37 at 1.
  if (tapShown_ > 0) box(tapX_ - 9, tapY_ - 9, 18, 18, kTapMark, 0.3 + 0.07 * tapShown_);
}

}  // namespace skyshot

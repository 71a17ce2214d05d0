// SPDX-License-Identifier: MIT
#include "frontend/session.h"

#include <algorithm>

#include "engine/stage.h"
#include "frontend/focus.h"
#include "frontend/texts.h"
#include "game/game.h"

namespace skyshot {

namespace {

constexpr double kFrameSeconds = 1.0 / 30;  // 30 game frames a second
constexpr std::string_view kStartText = "TAP TO START";
constexpr std::string_view kContinueText = "TAP TO CONTINUE";
// How long a locked level's sign and the guard's notice stay, in game frames.
constexpr int kSignFrames = 45;

RoomBox boxOf(const ButtonSpot& b) { return {b.left, b.top, b.width, b.height}; }

}  // namespace

Session::Session(Game& game, const SessionDef& def)
    : game_(game),
      def_(def),
      controls_(game),
      step_(kFrameSeconds, 3, def.slackSeconds),
      signs_(def.muteSign) {
  controls_.guard().setOn(def.guard);
}

bool Session::start(std::string& error) {
  if (!game_.startFirstRoom(error)) return false;
  game_.frame();  // the first picture, shown at once
  updateSigns();
  dirty_ = true;
  if (def_.startVeiled) raiseVeil(true);
  return true;
}

void Session::raiseVeil(bool first) {
  veil_ = {.up = true, .first = first, .text = first ? kStartText : kContinueText,
           .font = game_.overlayFont()};
  dirty_ = true;
  if (def_.listener) def_.listener->veilRaised(veil_);
}

void Session::liftVeil() {
  veil_ = {};
  dirty_ = true;
}

void Session::stopClock() {
  clockSet_ = false;
  step_.reset();
  between_.settle();  // the picture stands at the last frame meanwhile
}

void Session::mute(bool muted) {
  if (def_.listener) def_.listener->soundMuted(muted);
}

void Session::aimChanged(const AimPoint& before) {
  const AimPoint& now = controls_.aim();
  if (now.shown != before.shown || (now.shown && (now.x != before.x || now.y != before.y)))
    dirty_ = true;
}

void Session::pointerMoved() {
  const AimPoint before = controls_.aim();
  controls_.pointerSeen();
  aimChanged(before);
}

void Session::pointerDown(double x, double y) {
  pointerMoved();
  if (def_.pageVeil) {
    if (veil_.up || away_) return;  // the page's veil takes that tap
  } else if (veil_.up) {
    liftVeil();  // the tap that lifts the veil is not a shot
    swallowRelease_ = true;
    return;
  }
  if (helpShown_ || quitAsked_) {  // a tap closes the overlay and is no shot
    showHelp(false);
    askQuit(false);
    swallowRelease_ = true;
    return;
  }
  double rx = 0, ry = 0;
  if (!toRoom(view_, x, y, rx, ry)) return;
  noteLockedPress(rx, ry);
  controls_.guard().press(rx, ry);
}

void Session::pointerUp(double x, double y) {
  pointerMoved();
  if (swallowRelease_) {
    swallowRelease_ = false;
    return;
  }
  if (veil_.up || (def_.pageVeil && away_)) return;
  double rx = 0, ry = 0;
  if (toRoom(view_, x, y, rx, ry)) controls_.guard().release(rx, ry);
}

void Session::pauseKey() {
  if (!running()) return;
  controls_.guard().pressPauseButton();
}

void Session::toggleGuard() {
  setGuard(!guardOn());
  notice_ = guardOn() ? texts::kGuardOn : texts::kGuardOff;
  noticeFrames_ = kSignFrames;
  dirty_ = true;
}

void Session::showHelp(bool shown) {
  if (shown == helpShown_) return;
  helpShown_ = shown;
  dirty_ = true;
  if (shown) {
    controls_.letGo();  // what is held now comes up unheard under the overlay
    stopClock();
  }
}

void Session::askQuit(bool asked) {
  if (asked == quitAsked_) return;
  quitAsked_ = asked;
  dirty_ = true;
  if (asked) {
    controls_.letGo();
    stopClock();
  }
}

void Session::noteLockedPress(double x, double y) {
  for (const ButtonSpot& b : game_.buttons()) {
    if (!b.facts.locked || x < b.left || x >= b.left + b.width || y < b.top ||
        y >= b.top + b.height)
      continue;
    lockedTapped_ = boxOf(b);
    lockedFrames_ = kSignFrames;
    dirty_ = true;
  }
}

bool Session::overlayKey(Key k, bool down) {
  if (k == Key::M) {
    if (down) toggleMute();
    return true;
  }
  if (!down) return false;
  if (k == Key::F1 || k == Key::Question) {
    if (!away_ && !veil_.up) showHelp(!helpShown_);
    return true;
  }
  if (helpShown_) {
    if (k == Key::Escape) showHelp(false);
    return true;  // nothing reaches the game under the controls
  }
  if (quitAsked_) {
    if (k == Key::Enter || k == Key::Space) quitChosen_ = true;
    if (k == Key::Escape || k == Key::Enter || k == Key::Space) askQuit(false);
    return true;
  }
  if (k == Key::G) {
    if (running()) toggleGuard();
    return true;
  }
  if (k == Key::Escape && def_.asksToQuit && running() && game_.onMainMenu()) {
    askQuit(true);
    return true;
  }
  return false;
}

bool Session::overlayPad(PadButton b, bool down) {
  if (!down) return false;
  if (helpShown_) {
    if (b == PadButton::B) showHelp(false);
    return true;
  }
  if (quitAsked_) {
    if (b == PadButton::A) quitChosen_ = true;
    if (b == PadButton::A || b == PadButton::B) askQuit(false);
    return true;
  }
  if (b == PadButton::B && def_.asksToQuit && running() && game_.onMainMenu()) {
    askQuit(true);
    return true;
  }
  return false;
}

void Session::toggleMute() {
  muted_ = !muted_;
  mute(muted_);
  sound_.muted = muted_;
  updateSigns();
}

void Session::setMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  if (!away_) mute(muted_);
  sound_.muted = muted_;
  updateSigns();
}

void Session::stepVolume(int steps) {
  const int volume = std::clamp(sound_.volume + steps, 0, kMaxVolume);
  sound_.changedAt = lastSeconds_;  // shown even at the end of the scale
  if (volume != sound_.volume) {
    sound_.volume = volume;
    if (def_.listener) def_.listener->volumeChanged(volume);
  }
  updateSigns();
}

void Session::setVolume(int volume) {
  sound_.volume = std::clamp(volume, 0, kMaxVolume);
  if (def_.listener) def_.listener->volumeChanged(sound_.volume);
  updateSigns();
}

bool Session::admit(bool down) {
  if (!down) return true;  // letting go is always heard
  if (away_) return false;
  if (veil_.up) {
    if (!def_.pageVeil) liftVeil();  // a key lifts the desktop's veil, as a tap does
    return false;
  }
  return true;
}

void Session::key(Key k, bool down) {
  if (!admit(down)) return;
  if (overlayKey(k, down)) return;
  const AimPoint before = controls_.aim();
  controls_.key(k, down);
  aimChanged(before);
  aimFrom_ = controls_.aim();  // a jump between frames is drawn where it lands
}

void Session::pad(PadButton b, bool down) {
  const bool shoulder = b == PadButton::LeftShoulder || b == PadButton::RightShoulder;
  if (shoulder && game_.levelStatus().stage == LevelStage::Paused) {
    if (down && running()) stepVolume(b == PadButton::LeftShoulder ? -1 : 1);
    return;
  }
  if (!admit(down)) return;
  if (overlayPad(b, down)) return;
  const AimPoint before = controls_.aim();
  controls_.pad(b, down);
  aimChanged(before);
  aimFrom_ = controls_.aim();
}

void Session::stick(PadAxis axis, double value) {
  const AimPoint before = controls_.aim();
  controls_.stick(axis, value);
  aimChanged(before);
}

void Session::setSmooth(bool smooth) {
  def_.smooth = smooth;
  between_.settle();
  dirty_ = true;
}

bool Session::inLevel() const { return game_.inLevel(); }

void Session::away() {
  if (away_) return;
  away_ = true;
  controls_.letGo();  // the keys held now come up while the window does not hear them
  stopClock();
  mute(true);
}

void Session::back() {
  if (!away_) return;
  away_ = false;
  mute(muted_);
  dirty_ = true;
  if (!veil_.up) raiseVeil(false);  // wait for the tap that resumes
}

void Session::resume() {
  if (away_) return;
  liftVeil();
}

int Session::advance(double nowSeconds) {
  if (!running()) {
    stopClock();  // the time that passes meanwhile is never made up
    return 0;
  }
  // A reading less than a frame before the last moves the clock not at all:
  // the page's animation frames and its timers stamp the time a little apart,
  // and going back would count that time twice (the game ran fast). A larger
  // step back starts the clock afresh from it.
  if (clockSet_ && nowSeconds < lastSeconds_ && lastSeconds_ - nowSeconds < kFrameSeconds)
    nowSeconds = lastSeconds_;
  const double elapsed = clockSet_ ? nowSeconds - lastSeconds_ : 0;
  lastSeconds_ = nowSeconds;
  updateSigns();  // they go on changing while paused (the volume's moment)
  clockSet_ = true;
  const int frames = step_.advance(elapsed);
  for (int i = 0; i < frames; ++i) {
    const AimPoint before = controls_.aim();
    aimFrom_ = before;
    controls_.advance();  // the aim moves first: a trigger in this frame presses where it was
    aimChanged(before);
    if (lockedFrames_ > 0 && --lockedFrames_ == 0) dirty_ = true;
    if (noticeFrames_ > 0 && --noticeFrames_ == 0) dirty_ = true;
    if (def_.smooth) between_.remember(game_.picture());
    game_.frame();
  }
  if (frames > 0 && def_.smooth) between_.prepare(game_.picture());
  if (frames > 0) updateSigns();
  return frames;
}

uint64_t Session::generation() const { return game_.world().pictureGeneration(); }

bool Session::needsPaint() const {
  if (away_) return false;
  return dirty_ || generation() != paintedGeneration_ || blendAlpha() != paintedAlpha_ ||
         signs_.generation() != paintedSigns_;
}

void Session::painted() {
  dirty_ = false;
  paintedGeneration_ = generation();
  paintedAlpha_ = blendAlpha();
  paintedSigns_ = signs_.generation();
}

const DrawList& Session::picture() {
  if (!inMotion() || !between_.moves()) return game_.picture();
  return between_.blend(game_.picture(), step_.fraction());
}

bool Session::aimMoves() const {
  const AimPoint& now = controls_.aim();
  return now.shown && aimFrom_.shown && (now.x != aimFrom_.x || now.y != aimFrom_.y);
}

AimPoint Session::drawnAim() const {
  AimPoint a = controls_.aim();
  // Over the controls or the question, and on a button (its ring shows where
  // the aim is), no crosshair.
  if (helpShown_ || quitAsked_ || focusedButton(game_.buttons(), a)) a.shown = false;
  if (!inMotion() || !aimMoves()) return a;
  const double t = step_.fraction();
  a.x = aimFrom_.x + (a.x - aimFrom_.x) * t;
  a.y = aimFrom_.y + (a.y - aimFrom_.y) * t;
  return a;
}

const std::vector<OverlayMark>& Session::overlay() {
  OverlayScene scene;
  scene.desktop = def_.asksToQuit;
  const std::vector<ButtonSpot> buttons = game_.buttons();
  const std::optional<ButtonSpot> focused = focusedButton(buttons, controls_.aim());
  if (focused && !helpShown_ && !quitAsked_) {
    scene.focus = boxOf(*focused);
    if (focused->facts.locked) scene.lockedSign = boxOf(*focused);
  }
  if (lockedFrames_ > 0 && lockedTapped_) scene.lockedSign = lockedTapped_;
  if (noticeFrames_ > 0) scene.notice = notice_;
  scene.quitAsked = quitAsked_;
  scene.helpShown = helpShown_;
  marks_ = overlayMarks(scene);
  return marks_;
}

}  // namespace skyshot

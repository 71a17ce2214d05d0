#include "frontend/session.h"

#include "engine/stage.h"
#include "game/game.h"

namespace skyshot {

namespace {

constexpr std::string_view kStartText = "TAP TO START";
constexpr std::string_view kContinueText = "TAP TO CONTINUE";

}  // namespace

Session::Session(Game& game, const SessionDef& def)
    : game_(game), def_(def), controls_(game), step_(1.0 / 30, 3, def.slackSeconds) {}

bool Session::start(std::string& error) {
  if (!game_.startFirstRoom(error)) return false;
  game_.frame();  // the first picture, shown at once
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
  double rx = 0, ry = 0;
  if (toRoom(view_, x, y, rx, ry)) game_.press(rx, ry);
}

void Session::pointerUp(double x, double y) {
  pointerMoved();
  if (swallowRelease_) {
    swallowRelease_ = false;
    return;
  }
  if (veil_.up || (def_.pageVeil && away_)) return;
  double rx = 0, ry = 0;
  if (toRoom(view_, x, y, rx, ry)) game_.release(rx, ry);
}

void Session::pauseKey() {
  if (veil_.up || away_) return;
  game_.pressPauseButton();
}

void Session::toggleMute() {
  muted_ = !muted_;
  mute(muted_);
}

void Session::setMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  if (!away_) mute(muted_);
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
  if (k == Key::M) {
    if (down) toggleMute();
    return;
  }
  if (!admit(down)) return;
  const AimPoint before = controls_.aim();
  controls_.key(k, down);
  aimChanged(before);
}

void Session::pad(PadButton b, bool down) {
  if (!admit(down)) return;
  const AimPoint before = controls_.aim();
  controls_.pad(b, down);
  aimChanged(before);
}

void Session::stick(PadAxis axis, double value) {
  const AimPoint before = controls_.aim();
  controls_.stick(axis, value);
  aimChanged(before);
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
  if (away_ || veil_.up) {
    stopClock();  // the time that passes meanwhile is never made up
    return 0;
  }
  const double elapsed = clockSet_ ? nowSeconds - lastSeconds_ : 0;
  lastSeconds_ = nowSeconds;
  clockSet_ = true;
  const int frames = step_.advance(elapsed);
  for (int i = 0; i < frames; ++i) {
    const AimPoint before = controls_.aim();
    controls_.advance();  // the aim moves first: a trigger in this frame presses where it was
    aimChanged(before);
    if (def_.smooth) between_.remember(game_.picture());
    game_.frame();
  }
  if (frames > 0 && def_.smooth) between_.prepare(game_.picture());
  return frames;
}

uint64_t Session::generation() const { return game_.world().pictureGeneration(); }

bool Session::needsPaint() const {
  if (away_) return false;
  return dirty_ || generation() != paintedGeneration_ || blendAlpha() != paintedAlpha_;
}

void Session::painted() {
  dirty_ = false;
  paintedGeneration_ = generation();
  paintedAlpha_ = blendAlpha();
}

const DrawList& Session::picture() {
  if (!inMotion()) return game_.picture();
  return between_.blend(game_.picture(), step_.fraction());
}

}  // namespace skyshot

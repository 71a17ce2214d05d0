// SPDX-License-Identifier: MIT
// The game as a player meets it in a window or a page, the same on every
// screen: 30 game frames a second from the wall clock (never fast-forwarding
// after a stall), nothing at all while the window or tab is away, the veil
// that waits for a tap when it comes back, the pointer mapped through the
// letterbox, the keys and the gamepad (the aim of frontend/controls.h, the
// pause and mute keys), and whether the picture needs painting.
//
// The app owns the clock, the events and the painter; it tells the session
// what happened and paints what the session shows:
//
//   session.pointerDown(x, y);               // from the event pump
//   session.advance(nowSeconds);             // once a loop
//   if (session.needsPaint()) { paint(session.picture(), session.veil()); session.painted(); }
//
// Between game frames the picture shows each moving sprite part of the way
// from its last position to its new one, so that motion is smooth at any
// display rate (the crosshair too); a loop that sees inMotion() paints once
// per display frame.
//
// Over the picture the app draws overlay() (frontend/overlay_marks.h): the
// focus ring, a locked level's sign, the controls overlay (F1 or ?) and, on
// the desktop's main menu, the "Quit?" that Esc asks. While the controls or
// the question are up no game frame runs. Under those it paints signs()
// (frontend/signs.h): targets, the HUD's labels, miss rings and the sound.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/letterbox.h"
#include "frontend/controls.h"
#include "frontend/fixed_step.h"
#include "frontend/interpolator.h"
#include "frontend/overlay_marks.h"
#include "frontend/signs.h"

namespace skyshot {

class Game;

/// The veil over the last picture while the game waits for a tap.
struct Veil {
  bool up = false;        ///< a veil is shown; no frame runs under it
  bool first = false;     ///< it is the start veil (tap to start), not the one after a return
  std::string_view text;  ///< what it says: "TAP TO START" or "TAP TO CONTINUE"
  std::string_view font;  ///< the game font to write it in
};

/// What a session tells the app as it happens.
class SessionListener {
 public:
  virtual ~SessionListener() = default;
  /// Sound must go off (true) or back to the player's choice (false when not muted).
  virtual void soundMuted(bool muted) = 0;
  /// A veil went up (an app whose page draws the veil shows it now).
  virtual void veilRaised(const Veil& veil) = 0;
  /// The player set the volume (0 .. kMaxVolume): the sound and the setting follow.
  virtual void volumeChanged(int /*volume*/) {}
};

/// How a session behaves on its platform; the defaults are the desktop's.
struct SessionDef {
  /// A veil waits for the first tap before any frame runs (the browser's "tap
  /// to start", which also unlocks its sound).
  bool startVeiled = false;
  /// The page draws the veil and takes every tap while it is up or the page is
  /// hidden, then calls resume(); otherwise the app paints veil() and the tap
  /// that lifts it comes in as a pointer press.
  bool pageVeil = false;
  /// How early a frame may come, in seconds (a display's callbacks jitter).
  double slackSeconds = 1e-9;
  /// Sprites are drawn between their places in the last two game frames, by
  /// the time that passed since the last one (false: the game frame as it is).
  bool smooth = true;
  /// A muted game says so on screen (the desktop; the page has its sound button).
  bool muteSign = false;
  /// Told of mute changes and raised veils; may be null.
  SessionListener* listener = nullptr;
  /// The double-tap guard starts on (the player may turn it off with G).
  bool guard = true;
  /// Esc on the main menu asks "Quit?" (the desktop; a page is closed by its browser).
  bool asksToQuit = false;
};

/// The game on a screen: input in, frames by wall time, a picture and a veil out.
class Session {
 public:
  /// A session over `game` (not owned; it must outlive the session).
  Session(Game& game, const SessionDef& def = {});

  /// Starts the game's first room and runs its first frame, to be painted at
  /// once. False with a message when the game has no first room.
  bool start(std::string& error);

  // ---- input ----
  /// Where the room lies in the pixels that pointer positions come in.
  void setView(const Letterbox& view) { view_ = view; }
  /// A pointer press or release at output pixels. A point on the bars beside
  /// the room is dropped; the tap that lifts a veil is not a shot, and its
  /// release is swallowed.
  void pointerDown(double x, double y);
  void pointerUp(double x, double y);
  /// Esc / P: taps the level's pause button where it stands (nothing under a
  /// veil, while away, or where there is no pause button).
  void pauseKey();
  /// M: sound off or back on.
  void toggleMute();
  /// The double-tap guard on or off (the remembered setting).
  void setGuard(bool on) { controls_.guard().setOn(on); }
  /// True while the double-tap guard is on.
  bool guardOn() const { return controls_.guard().on(); }
  /// G: the guard off or back on, with a notice on screen.
  void toggleGuard();
  /// Sound off or on as the player chose it before (the remembered setting).
  void setMuted(bool muted);
  /// -/+ (and the gamepad's shoulders while paused): the volume a step down or
  /// up, within 0 .. kMaxVolume, shown on screen for a moment.
  void stepVolume(int steps);
  /// The volume as the player chose it before (the remembered setting; not shown).
  void setVolume(int volume);
  /// The volume, 0 .. kMaxVolume.
  int volume() const { return sound_.volume; }
  /// A key went down or up (the app drops a held key's repeats). A key going
  /// down lifts the desktop's veil and does nothing else; under the page's
  /// veil or while away only keys going up count. M toggles the sound
  /// whatever is up; F1 and ? show or hide the controls; G toggles the guard.
  void key(Key k, bool down);
  /// A gamepad button went down or up, with the same rules as a key.
  void pad(PadButton b, bool down);
  /// The left stick's deflection on one axis, -1 to 1.
  void stick(PadAxis axis, double value);
  /// The mouse moved or a finger touched: the crosshair hides.
  void pointerMoved();
  /// The window or tab went away (hidden, minimised, lost focus): no frames,
  /// no paints, no sound until it comes back.
  void away();
  /// It came back: a veil waits for the tap that resumes the game.
  void back();
  /// The page's veil took its tap: the game runs on (ignored while away).
  void resume();
  /// Sprites drawn between game frames (true) or only as each frame left them
  /// (false: the picture changes 30 times a second at most, which costs less).
  void setSmooth(bool smooth);
  /// The picture must be painted again (resized, exposed, art loaded).
  /// The signs look at the game again too (a test may have run its frames).
  void invalidate() {
    dirty_ = true;
    updateSigns();
  }
  /// The game stood while the app showed something else (a replay): that time
  /// is not made up, and the picture is painted again.
  void skipTime() {
    stopClock();
    dirty_ = true;
  }

  // ---- time ----
  /// Runs the game frames due at this reading of a steady clock (seconds):
  /// 30 a second, at most 3 at once. Returns how many ran. No frames under a
  /// veil or while away; the first reading after them only sets the clock.
  int advance(double nowSeconds);
  /// Seconds until the next frame is due (for an app that sleeps).
  double secondsToNextFrame() const { return step_.untilNext(); }
  /// True while game frames run: not away, no veil up, no question or
  /// controls overlay over the game.
  bool running() const { return !away_ && !veil_.up && !helpShown_ && !quitAsked_; }
  /// True while the picture changes between game frames (sprites or the
  /// crosshair on their way): worth painting at every display frame.
  bool inMotion() const { return running() && def_.smooth && (between_.moves() || aimMoves()); }

  // ---- output ----
  /// True when the picture or the veil changed since the last paint (never
  /// while away): a game frame drew something new, sprites moved on between
  /// frames, or the app asked for it.
  bool needsPaint() const;
  /// The app painted: nothing to paint until something changes.
  void painted();
  /// What to paint: the last game frame, its moving sprites placed by the time
  /// of the last advance() (valid until the next call).
  const DrawList& picture();
  /// The signs to paint over the picture (frontend/signs.h).
  const Overlay& signs() const { return signs_.overlay(); }
  /// The veil to show over the picture, if one is up.
  const Veil& veil() const { return veil_; }
  /// True while the window or tab is away.
  bool isAway() const { return away_; }
  /// True when the player muted the sound.
  bool muted() const { return muted_; }
  /// The keyboard and gamepad aim, as the game's frames move it.
  const AimPoint& aim() const { return controls_.aim(); }
  /// The aim where the crosshair is drawn: between its places in the last two
  /// game frames, as the sprites are; not shown on a focused button (its ring
  /// shows it) nor under the controls or the question.
  AimPoint drawnAim() const;
  /// What to draw over the picture (valid until the next call).
  const std::vector<OverlayMark>& overlay();
  /// True once the player answered yes to "Quit?".
  bool quitChosen() const { return quitChosen_; }
  /// True while the controls overlay is up.
  bool helpShown() const { return helpShown_; }
  /// True while "Quit?" waits for an answer.
  bool quitAsked() const { return quitAsked_; }
  /// True while the game runs one of its levels.
  bool inLevel() const;

 private:
  void raiseVeil(bool first);
  void liftVeil();
  void stopClock();
  void mute(bool muted);
  // How far between the last two frames the picture stands (1: at the last).
  double blendAlpha() const { return inMotion() ? step_.fraction() : 1.0; }
  uint64_t generation() const;
  /// True when an input going down (down) should reach the controls now; a
  /// down that lifts the desktop's veil is taken here.
  bool admit(bool down);
  /// Marks the picture for painting when the aim moved, showed or hid.
  void aimChanged(const AimPoint& before);
  /// A key or button the overlays take first (help, question, guard); true
  /// when it was taken.
  bool overlayKey(Key k, bool down);
  bool overlayPad(PadButton b, bool down);
  void showHelp(bool shown);
  void askQuit(bool asked);
  /// Notes a press on a locked button under the point, for its sign.
  void noteLockedPress(double x, double y);
  bool aimMoves() const;
  void updateSigns() { signs_.update(game_, sound_, lastSeconds_); }

  Game& game_;
  SessionDef def_;
  Controls controls_;
  FixedStep step_;
  Interpolator between_;
  Letterbox view_;
  Veil veil_;
  double lastSeconds_ = 0;
  bool clockSet_ = false;  // false after a stop: the next reading only sets the clock
  bool away_ = false;
  bool swallowRelease_ = false;
  bool muted_ = false;
  bool dirty_ = true;               // the app asked, or the veil changed
  uint64_t paintedGeneration_ = 0;  // the game's picture last painted
  double paintedAlpha_ = 1;         // and how far between frames it stood
  AimPoint aimFrom_;                // the aim before the last game frame moved it
  bool helpShown_ = false;
  bool quitAsked_ = false;
  bool quitChosen_ = false;
  // A locked level tapped lately, and the frames its sign still shows.
  std::optional<RoomBox> lockedTapped_;
  int lockedFrames_ = 0;
  std::string_view notice_;  // the guard's notice, and the frames it still shows
  int noticeFrames_ = 0;
  std::vector<OverlayMark> marks_;
  Signs signs_;
  SoundState sound_;                // what the signs show of the sound
  uint64_t paintedSigns_ = 0;       // the signs' generation last painted
};

}  // namespace skyshot

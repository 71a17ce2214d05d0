// SPDX-License-Identifier: MIT
#include "web_shell.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backends/web/canvas_painter.h"
#include "backends/web/local_storage_store.h"
#include "backends/web/web_host.h"
#include "backends/web/web_services.h"
#include "backends/memory_ini_store.h"
#include "engine/manifest.h"
#include "engine/replay_shelf.h"
#include "engine/stage.h"
#include "frontend/console.h"
#include "frontend/best_runs.h"
#include "frontend/crosshair.h"
#include "frontend/session.h"
#include "frontend/texts.h"
#include "frontend/watching.h"
#include "game/game.h"

namespace skyshot {
namespace {

// The progress file is the localStorage item "skyshot/scores.ini".
constexpr const char* kSaveDir = "skyshot";

// Each level's best run, in the localStorage item "skyshot/replays/lvlN" as
// the text of an address's fragment (storage keeps text, not bytes).
class PageShelf final : public ReplayShelf {
 public:
  std::optional<std::string> read(int level) override {
    const webhost::StoredText stored = webhost::storageGet(where(level));
    if (!stored.available || !stored.text) return std::nullopt;
    return replayFromText(*stored.text).value_or(std::string());  // other text reads as damaged
  }
  bool write(int level, std::string_view bytes) override {
    return webhost::storageSet(where(level), replayToText(bytes)) == webhost::StorageTrouble::kNone;
  }
  std::string where(int level) const override {
    return std::string(kSaveDir) + "/replays/lvl" + std::to_string(level);
  }
};

// How long the frames took, for the page's benchmark.
struct Timings {
  static constexpr size_t kKept = 1024;  // the latest ticks' times, for percentiles
  uint64_t ticks = 0;                    // animation frames that ran at least one game frame
  uint64_t frames = 0;                   // game frames run
  uint64_t paints = 0;
  double logicMs = 0, paintMs = 0;        // sums
  double maxLogicMs = 0, maxPaintMs = 0;  // worst single tick
  std::vector<double> tickMs;             // logic + paint of a tick, the latest kKept

  void addTick(double ms) {
    if (tickMs.size() < kKept)
      tickMs.push_back(ms);
    else
      tickMs[ticks % kKept] = ms;
  }
  /// The q-quantile (0..1) of the kept tick times.
  double quantile(double q) const {
    if (tickMs.empty()) return 0;
    std::vector<double> sorted = tickMs;
    std::sort(sorted.begin(), sorted.end());
    const auto i = static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
  }
};

class WebShell final : public SessionListener {
 public:
  explicit WebShell(uint64_t seed)
      : audio_(events_),
        ads_(events_),
        browser_(events_),
        haptics_(events_),
        painter_(Manifest::builtIn()),
        game_(Platform{.audio = &audio_, .ads = &ads_, .browser = &browser_,
                       .haptics = &haptics_, .display = &display_, .store = &store_,
                       .trace = &events_, .saveDir = kSaveDir},
              seed),
        console_(game_),
        session_(game_, {.startVeiled = true, .pageVeil = true, .slackSeconds = kSlackSeconds,
                         .listener = this}) {
    events_.setClock([this] { return game_.world().frame(); });
    game_.onRunFinished([this](const Replay& run) {
      lastRun_ = replayToText(encodeReplay(run));
      if (run.outcome.stars > 0) lastWin_ = lastRun_;
      best_.offer(run);
    });
  }

  /// The last level run the game finished, as address text ("" before one).
  const std::string& lastRun() const { return lastRun_; }

  /// Plays a replay (address text) again in a game of its own and says how it
  /// went, as skyshot-sim --verify does: one line of JSON.
  const std::string& verify(const char* text) {
    const std::optional<std::string> bytes = replayFromText(text ? text : "");
    const ReplayReading reading = decodeReplay(bytes.value_or(std::string()), Game::version());
    if (!bytes || reading.problem != ReplayProblem::None) {
      std::string why = bytes ? reading.message : std::string("not a replay link");
      std::replace(why.begin(), why.end(), '"', '\'');  // it may quote a version
      std::replace(why.begin(), why.end(), '\\', '/');
      text_ = "{\"verified\": false, \"problem\": \"" + why + "\"}";
      return text_;
    }
    NullServices none;
    MemoryIniStore store;
    Game game(Platform{.audio = &none, .ads = &none, .browser = &none, .haptics = &none,
                       .display = &none, .store = &store, .trace = &none, .saveDir = "verify"},
              1);
    const ReplayCheck check = checkReplay(game, reading.replay);
    text_ = std::string("{\"verified\": ") + (check.verified ? "true" : "false") +
            ", \"level\": " + std::to_string(check.outcome.level) +
            ", \"score\": " + std::to_string(check.outcome.score) +
            ", \"stars\": " + std::to_string(check.outcome.stars) +
            ", \"frames\": " + std::to_string(check.frames) + "}";
    return text_;
  }

  // ---- watching a replay ----

  /// Starts watching a run given as a link's text: "" when it plays, else
  /// one line saying what is wrong with the link.
  std::string watchLink(const char* text) {
    const std::optional<std::string> bytes = replayFromText(text ? text : "");
    if (!bytes) return "This replay link is damaged: it holds letters a replay never has.";
    const ReplayReading reading = decodeReplay(*bytes, Game::version());
    if (reading.problem != ReplayProblem::None) return "This replay link holds " + reading.message + ".";
    linked_ = reading.replay;  // watched from the tap that lifts the start veil
    return "";
  }
  bool watching() const { return watching_.watch() != nullptr; }
  /// Frames of the watched run played so far, -1 when none is watched.
  int watchedFrames() const { return watching() ? static_cast<int>(watching_.watch()->played()) : -1; }
  /// A key: true when the run being watched took it.
  bool watchKey(Key k, bool down) {
    if (!watching_.key(k, down)) return false;
    wake();
    return true;
  }
  /// The text of a link to the run being watched, else to the best run of
  /// the level just won, else to the last run won; "" when there is none.
  std::string shareLink() {
    std::optional<Replay> run;
    if (watching()) run = watching_.watch()->replay();
    const std::optional<LevelOutcome> judged = game_.outcome();
    if (!run && judged) run = best_.kept(judged->level);
    if (run) return replayToText(encodeReplay(*run));
    return lastWin_;
  }

  /// Starts the first room, shows its first picture under the start veil and
  /// hands the loop to the browser.
  bool start() {
    std::string error;
    if (!session_.start(error)) {
      std::fprintf(stderr, "skyshot: %s\n", error.c_str());
      return false;
    }
    paint();
    emscripten_set_visibilitychange_callback(this, false, &WebShell::onVisibility);
    wake();
    return true;
  }

  /// Asks for animation frames again if they had stopped: something may need
  /// running or painting now.
  void wake() {
    if (timer_ != 0) {
      emscripten_clear_timeout(timer_);
      timer_ = 0;
    }
    if (looping_) return;
    looping_ = true;
    emscripten_request_animation_frame_loop(&WebShell::onAnimationFrame, this);
  }

  /// The phone was turned upright (the page shows its hint to turn it back)
  /// or sideways again: upright counts as away, like a hidden tab.
  void setUpright(bool upright) {
    upright_ = upright;
    awayOrBack();
  }

  /// A press or release at canvas pixels, where the last paint put the room.
  void pointer(bool down, double cx, double cy) {
    if (held_) return;  // the test's own presses alone
    if (watchPointer(down, cx, cy)) return;
    session_.setView(painter_.box());
    if (down)
      session_.pointerDown(cx, cy);
    else
      session_.pointerUp(cx, cy);
  }

  void resume() {
    session_.resume();
    if (linked_ && session_.running()) {
      watch(*linked_);
      linked_.reset();
    }
    wake();
  }
  void invalidate() {
    session_.invalidate();
    wake();
  }
  /// Keys, gamepad and the mouse's moves reach the session; the loop wakes to
  /// paint what they changed.
  template <class F>
  void input(F&& f) {
    f(session_);
    wake();
  }

  const std::string& state() {
    text_ = console_.state(session_.aim(), events_.take());
    return text_;
  }

  const std::string& stats() {
    const Timings& t = timings_;
    char buf[400];
    std::snprintf(
        buf, sizeof buf,
        "{\"ticks\": %llu, \"frames\": %llu, \"paints\": %llu, \"logicMs\": %.4f, "
        "\"paintMs\": %.4f, \"maxLogicMs\": %.4f, \"maxPaintMs\": %.4f, "
        "\"tickP50Ms\": %.4f, \"tickP95Ms\": %.4f, \"commands\": %zu}",
        static_cast<unsigned long long>(t.ticks), static_cast<unsigned long long>(t.frames),
        static_cast<unsigned long long>(t.paints), t.logicMs, t.paintMs, t.maxLogicMs, t.maxPaintMs,
        t.quantile(0.5), t.quantile(0.95), session_.picture().commands().size());
    text_ = buf;
    return text_;
  }
  void resetStats() { timings_ = {}; }

  Console& console() { return console_; }

  /// From the first debug frame or press on, the test drives the game alone:
  /// the animation frames and the page's pointer no longer reach it, so the
  /// frame count is exactly what the test ran.
  void hold() { held_ = true; }
  /// True once a test drives the game alone (keys and gamepad no longer reach it either).
  bool held() const { return held_; }
  /// Runs n game frames now, whatever the clock (the test's `step`).
  void step(long long n) {
    hold();
    console_.step(n);
    invalidate();
  }

  // Sound off or back on; the page also hears when the player's choice
  // changed (its sound button and the remembered setting follow it).
  void soundMuted(bool muted) override {
    webhost::setMuted(muted);
    if (session_.muted() != toldMuted_) {
      toldMuted_ = session_.muted();
      webhost::mutedChanged(toldMuted_);
    }
  }
  void volumeChanged(int volume) override {
    webhost::setVolume(volume);
    webhost::volumeChanged(volume);
  }
  // The page's own veil (in the DOM) shows it and takes its tap.
  void veilRaised(const Veil& veil) override { webhost::showVeil(veil.first); }

 private:
  // On a 60 Hz display every other animation frame is due, give or take the
  // callbacks' jitter.
  static constexpr double kSlackSeconds = 2e-3;

  // Animation frames come while there is something to paint (sprites on their
  // way, a new picture); when the picture stands still they stop, and while
  // the game runs a timer wakes it for its next frame (paused, the page then
  // costs a timer 30 times a second and no rendering). Away or under a veil
  // nothing is scheduled until wake().
  static EM_BOOL onAnimationFrame(double nowMs, void* user) {
    auto* shell = static_cast<WebShell*>(user);
    shell->tick(nowMs);
    shell->looping_ = (shell->watching() && shell->session_.running()) ||
                      shell->session_.inMotion() || shell->session_.needsPaint();
    if (!shell->looping_) shell->sleepUntilNextFrame();
    return shell->looping_ ? EM_TRUE : EM_FALSE;
  }

  void sleepUntilNextFrame() {
    if (!session_.running()) return;
    timer_ = emscripten_set_timeout(&WebShell::onTimer, session_.secondsToNextFrame() * 1000, this);
  }

  static void onTimer(void* user) {
    auto* shell = static_cast<WebShell*>(user);
    shell->timer_ = 0;
    shell->tick(emscripten_get_now(), false);
    if (shell->session_.inMotion() || shell->session_.needsPaint())
      shell->wake();  // painted in the next animation frame
    else
      shell->sleepUntilNextFrame();
  }

  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto* shell = static_cast<WebShell*>(user);
    shell->hidden_ = e->hidden != 0;
    shell->awayOrBack();
    return EM_FALSE;
  }

  void awayOrBack() {
    if (hidden_ || upright_)
      session_.away();
    else
      session_.back();  // a veil waits for the tap that resumes
    wake();
  }

  void tick(double nowMs, bool paintNow = true) {
    if (watching()) return watchTick(nowMs, paintNow);
    const double t0 = emscripten_get_now();
    const int frames = held_ ? 0 : session_.advance(nowMs / 1000);
    const double logicMs = emscripten_get_now() - t0;
    if (frames > 0) {
      timings_.frames += static_cast<uint64_t>(frames);
      timings_.logicMs += logicMs;
      timings_.maxLogicMs = std::max(timings_.maxLogicMs, logicMs);
    }
    const double paintMs = paintNow && session_.needsPaint() ? paint() : 0;
    if (frames > 0) {
      timings_.addTick(logicMs + paintMs);
      timings_.ticks += 1;
    }
  }

  /// Paints the last picture; returns the milliseconds it took.
  double paint() {
    const double t0 = emscripten_get_now();
    // art still loading invalidates again when it lands
    painter_.paint(session_.picture(), ads_, session_.signs());
    drawOverlay();
    // Where a best run can be watched (the level select, the win panel).
    drawMarks(watchOfferMarks(watching_.findOffers(game_, session_.running())));
    drawCrosshair();
    const double ms = emscripten_get_now() - t0;
    timings_.paints += 1;
    timings_.paintMs += ms;
    timings_.maxPaintMs = std::max(timings_.maxPaintMs, ms);
    session_.painted();
    return ms;
  }

  // The frames of the run being watched and its picture; leaving it goes
  // back to the game as it stood.
  void watchTick(double nowMs, bool paintNow) {
    // Nothing runs under a veil or while away.
    if (session_.running() && watching_.advance(nowMs / 1000)) {
      session_.skipTime();
      return;
    }
    const Watch& watch = *watching_.watch();
    if (!paintNow || watch.generation() == paintedWatch_) return;
    painter_.paint(watch.picture(), ads_);
    drawMarks(watch.marks());
    drawAim(watch.aim());
    paintedWatch_ = watch.generation();
  }

  void watch(const Replay& replay) {
    watching_.start(replay);
    paintedWatch_ = 0;
    wake();
  }

  // A press or release taken by a watch control or an offer to watch.
  bool watchPointer(bool down, double cx, double cy) {
    double rx = 0, ry = 0;
    const bool onRoom = toRoom(painter_.box(), cx, cy, rx, ry);
    if (!watching_.pointer(down, onRoom, rx, ry)) return false;
    paintedWatch_ = 0;
    wake();
    return true;
  }

  // Boxes and texts in room pixels, over the picture.
  void drawMarks(const std::vector<OverlayMark>& marks) {
    const Letterbox& box = painter_.box();
    if (box.scale <= 0) return;
    for (const OverlayMark& m : marks) {
      const double x = box.left + m.x * box.scale, y = box.top + m.y * box.scale;
      if (m.kind == OverlayMark::Kind::Text)
        webhost::drawText(m.font, box.scale, m.text, x, y, m.color, m.alpha);
      else
        webhost::fillRect(x, y, m.w * box.scale, m.h * box.scale, m.color, m.alpha);
    }
  }

  // The focus ring, a locked level's sign and the controls, over the picture.
  void drawOverlay() {
    const Letterbox& box = painter_.box();
    if (box.scale <= 0) return;
    for (const OverlayMark& m : session_.overlay()) {
      const double x = box.left + m.x * box.scale, y = box.top + m.y * box.scale;
      if (m.kind == OverlayMark::Kind::Text)
        webhost::drawText(m.font, box.scale, m.text, x, y, m.color, m.alpha);
      else
        webhost::fillRect(x, y, m.w * box.scale, m.h * box.scale, m.color, m.alpha);
    }
  }

  // The keyboard's and the gamepad's aim, over the picture.
  void drawCrosshair() { drawAim(session_.drawnAim()); }
  void drawAim(const AimPoint& aim) {
    const Letterbox& box = painter_.box();
    if (!aim.shown || box.scale <= 0) return;
    // Canvas pixels per crosshair pixel: it grows with the picture, and is
    // never smaller than at one room pixel a CSS pixel.
    const double size = std::max(box.scale, webhost::pixelRatio());
    const double cx = box.left + aim.x * box.scale, cy = box.top + aim.y * box.scale;
    for (const CrosshairBar& b : crosshairBars(0, 0))
      webhost::fillRect(cx + b.x * size, cy + b.y * size, b.w * size, b.h * size, b.color, 1);
  }

  bool toldMuted_ = false;  // the player's choice as the page last heard it
  WebEvents events_;
  WebAudio audio_;
  WebAds ads_;
  WebBrowser browser_;
  WebHaptics haptics_;
  WebDisplay display_;
  LocalStorageIniStore store_;
  CanvasPainter painter_;
  PageShelf shelf_;
  BestRuns best_{shelf_, [](const std::string& notice) { std::fprintf(stderr, "skyshot: %s\n", notice.c_str()); }};
  std::string lastRun_;  // the last run finished, and the last won, as link text
  std::string lastWin_;
  NullServices none_;
  MemoryIniStore watchStore_;  // the watched runs' own store: the player's never changes
  Platform watchPlatform_{.audio = &audio_, .ads = &none_, .browser = &none_, .haptics = &none_,
                          .display = &display_, .store = &watchStore_, .trace = &none_,
                          .saveDir = "replay"};
  Watching watching_{best_, watchPlatform_};  // best runs watched over the game
  std::optional<Replay> linked_;  // the run a link carried, until the start veil lifts
  uint64_t paintedWatch_ = 0;
  Game game_;
  Console console_;
  Session session_;
  Timings timings_;
  bool held_ = false;  // a test runs the frames (hold())
  bool looping_ = false;  // animation frames are asked for
  long timer_ = 0;        // the timer that wakes the next game frame, if set
  bool hidden_ = false;   // the tab is hidden
  bool upright_ = false;  // the phone is held upright
  std::string text_;  // what the last state or stats call returned
};

WebShell* shell = nullptr;

}  // namespace

void runWeb(uint64_t seed) {
  static std::unique_ptr<WebShell> owner;  // lives as long as the page
  owner = std::make_unique<WebShell>(seed);
  shell = owner.get();
  if (!shell->start()) {
    shell = nullptr;
    EM_ASM({ Module.host.fail("The game could not start."); });
  }
}

}  // namespace skyshot

using skyshot::shell;

extern "C" {

EMSCRIPTEN_KEEPALIVE void skyshot_pointer(int down, double x, double y) {
  if (shell) shell->pointer(down != 0, x, y);
}

/// A key going down (1) or up (0), by the sim's name ("left", "space", "tab" ...).
/// 0 for a name the game does not know.
EMSCRIPTEN_KEEPALIVE int skyshot_key(const char* name, int down) {
  const auto key = skyshot::keyNamed(name);
  if (!shell || !key) return 0;
  if (shell->watchKey(*key, down != 0)) return 1;
  if (!shell->held()) shell->input([&](skyshot::Session& s) { s.key(*key, down != 0); });
  return 1;
}

/// A gamepad button going down (1) or up (0), by the sim's name ("a", "start" ...).
EMSCRIPTEN_KEEPALIVE int skyshot_pad(const char* name, int down) {
  const auto button = skyshot::padButtonNamed(name);
  if (!shell || !button) return 0;
  if (!shell->held()) shell->input([&](skyshot::Session& s) { s.pad(*button, down != 0); });
  return 1;
}

/// The left stick's deflection, -1 to 1, on "leftx" or "lefty".
EMSCRIPTEN_KEEPALIVE int skyshot_stick(const char* axis, double value) {
  const auto a = skyshot::padAxisNamed(axis);
  if (!shell || !a) return 0;
  if (!shell->held()) shell->input([&](skyshot::Session& s) { s.stick(*a, value); });
  return 1;
}

/// The mouse moved over the game: the crosshair hides.
EMSCRIPTEN_KEEPALIVE void skyshot_pointer_moved() {
  if (shell) shell->input([](skyshot::Session& s) { s.pointerMoved(); });
}

/// The page's sound button.
EMSCRIPTEN_KEEPALIVE void skyshot_toggle_mute() {
  if (shell) shell->input([](skyshot::Session& s) { s.toggleMute(); });
}

/// The page's battery saver: pictures only as game frames change them.
EMSCRIPTEN_KEEPALIVE void skyshot_set_battery_saver(int on) {
  if (shell) shell->input([&](skyshot::Session& s) { s.setSmooth(on == 0); });
}

/// - and + on the page: the volume a step down or up.
EMSCRIPTEN_KEEPALIVE void skyshot_volume_step(int steps) {
  if (shell && !shell->held()) shell->input([&](skyshot::Session& s) { s.stepVolume(steps); });
}

/// The remembered volume, when the page starts.
EMSCRIPTEN_KEEPALIVE void skyshot_set_volume(int volume) {
  if (shell) shell->input([&](skyshot::Session& s) { s.setVolume(volume); });
}

/// The remembered setting, when the page starts.
EMSCRIPTEN_KEEPALIVE void skyshot_set_muted(int muted) {
  if (shell) shell->input([&](skyshot::Session& s) { s.setMuted(muted != 0); });
}

/// The double-tap guard as remembered (1 on, 0 off), when the page starts.
EMSCRIPTEN_KEEPALIVE void skyshot_set_guard(int on) {
  if (shell) shell->input([&](skyshot::Session& s) { s.setGuard(on != 0); });
}

/// 1 while the double-tap guard is on (the page remembers what G made of it).
EMSCRIPTEN_KEEPALIVE int skyshot_guard() {
  if (!shell) return 1;
  int on = 1;
  shell->input([&](skyshot::Session& s) { on = s.guardOn() ? 1 : 0; });
  return on;
}

EMSCRIPTEN_KEEPALIVE void skyshot_resume() {
  if (shell) shell->resume();
}

EMSCRIPTEN_KEEPALIVE void skyshot_invalidate() {
  if (shell) shell->invalidate();
}

EMSCRIPTEN_KEEPALIVE void skyshot_upright(int upright) {
  if (shell) shell->setUpright(upright != 0);
}

EMSCRIPTEN_KEEPALIVE const char* skyshot_state() {
  return shell ? shell->state().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE const char* skyshot_stats() {
  return shell ? shell->stats().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE void skyshot_stats_reset() {
  if (shell) shell->resetStats();
}

/// The page's notice about saving the settings: 0 saved again, 1 storage
/// full, 2 storage blocked.
EMSCRIPTEN_KEEPALIVE const char* skyshot_settings_notice(int trouble) {
  static const std::string notices[] = {std::string(skyshot::texts::kWebSettingsSavedAgain),
                                        std::string(skyshot::texts::kWebSettingsFull),
                                        std::string(skyshot::texts::kWebSettingsBlocked)};
  return notices[trouble >= 0 && trouble <= 2 ? trouble : 2].c_str();
}

/// Sets a game-wide variable, as the sim's `set` does. 0 for an unknown name.
EMSCRIPTEN_KEEPALIVE int skyshot_debug_set(const char* name, double value) {
  if (!shell) return 0;
  return shell->console().set(name, static_cast<skyshot::Number>(value)) ? 1 : 0;
}

/// Creates an instance now, as the sim's `create` does. 0 for an unknown object.
EMSCRIPTEN_KEEPALIVE int skyshot_debug_create(const char* object, double x, double y) {
  if (!shell || !shell->console().create(object, x, y)) return 0;
  shell->invalidate();
  return 1;
}

/// Runs n game frames now, as the sim's `step n` does, and holds the game for
/// the test from then on (no frames from the animation loop, no page pointer
/// input). Returns the frames run: 0 for a count out of 0..1000000.
EMSCRIPTEN_KEEPALIVE int skyshot_debug_step(int n) {
  constexpr int kMaxDebugStep = 1000000;
  if (!shell || n < 0 || n > kMaxDebugStep) return 0;
  shell->step(n);
  return n;
}

/// A pointer press or release at room coordinates, as the sim's `press` and
/// `release` do (delivered in the next frame); holds the game like a step.
EMSCRIPTEN_KEEPALIVE void skyshot_debug_press(double x, double y) {
  if (!shell) return;
  shell->hold();
  shell->console().press(x, y);
}

EMSCRIPTEN_KEEPALIVE void skyshot_debug_release(double x, double y) {
  if (!shell) return;
  shell->hold();
  shell->console().release(x, y);
}

/// Switches to a room now, as the sim's `room` does. 0 for an unknown room.
EMSCRIPTEN_KEEPALIVE int skyshot_debug_room(const char* name) {
  if (!shell || !shell->console().room(name)) return 0;
  shell->invalidate();
  return 1;
}

/// The last level run the game finished, as the text a link carries ("" before one).
EMSCRIPTEN_KEEPALIVE const char* skyshot_debug_last_run() {
  return shell ? shell->lastRun().c_str() : "";
}

/// Checks a replay given as a link's text in the browser build: one JSON line.
EMSCRIPTEN_KEEPALIVE const char* skyshot_debug_verify(const char* text) {
  return shell ? shell->verify(text).c_str() : "";
}

/// Frames of the run being watched so far, -1 when none is.
EMSCRIPTEN_KEEPALIVE int skyshot_debug_watched() { return shell ? shell->watchedFrames() : -1; }

/// Watches the run a link's fragment carries: "" when it plays, else what is wrong.
EMSCRIPTEN_KEEPALIVE const char* skyshot_watch_link(const char* text) {
  static std::string answer;
  answer = shell ? shell->watchLink(text) : "The game has not started.";
  return answer.c_str();
}

/// The text of a link to share: the run watched, else the level just won's
/// best run, else the last run won; "" when there is none yet.
EMSCRIPTEN_KEEPALIVE const char* skyshot_share_link() {
  static std::string text;
  text = shell ? shell->shareLink() : "";
  return text.c_str();
}

}  // extern "C"

// SPDX-License-Identifier: MIT
// skyshot: the desktop game. A window, SDL's event pump feeding the session
// (mouse and touch as one pointer; the keyboard's and the gamepad's aim and
// trigger; F11 / Alt+Enter fullscreen, M mute, Esc / P / Start pause and
// resume), and the picture painted whenever the session says it changed: once
// a display frame while sprites move, never while it stands still. Between
// paints the loop sleeps in the event queue until the next game frame is due.
// The settings (sound, fullscreen, the window's place) are kept in settings.ini.
//
// SKYSHOT_PRESENT_LOG=FILE writes a line per presented frame (seconds, then
// "serial x y" of every sprite drawn) for the smooth-motion benchmark.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "backends/file/file_ini_store.h"
#include "backends/file/replay_folder.h"
#include "backends/memory_ini_store.h"
#include "backends/sdl/assets.h"
#include "backends/sdl/painter.h"
#include "backends/sdl/services_sdl.h"
#include "engine/letterbox.h"
#include "frontend/best_runs.h"
#include "frontend/session.h"
#include "frontend/watching.h"
#include "frontend/texts.h"
#include "game/game.h"
#include "options.h"
#include "input_sdl.h"
#include "overlay_sdl.h"
#include "window.h"
#include "window_settings.h"

namespace skyshot {
namespace {

class DesktopApp final : public SessionListener {
 public:
  DesktopApp(Window& w, Painter& painter, SdlAudio& audio, SdlAds& ads, SdlHaptics& haptics,
             WindowSettings& settings, Game& game, const IniStore& store, BestRuns& best,
             const Platform& watchPlatform)
      : game_(game),
        watching_(best, watchPlatform),
        w_(w),
        store_(store),
        painter_(painter),
        audio_(audio),
        ads_(ads),
        haptics_(haptics),
        settings_(settings),
        session_(game, {.muteSign = true, .listener = this,
                        .guard = settings.settings().tapGuard, .asksToQuit = true}) {}

  bool start(std::string& error) {
    if (!session_.start(error)) return false;
    if (settings_.settings().muted) toggleMute();  // as the player left it
    session_.setVolume(settings_.settings().volume);
    return true;
  }

  /// Watches a run now, over the game (which stands meanwhile and goes on
  /// where it was when the player leaves).
  void watch(const Replay& replay) {
    watching_.start(replay);
    paintedWatch_ = 0;
  }

  /// Runs frames until the window is closed.
  void run() {
    present();  // the first picture, shown at once
    SDL_ShowWindow(w_.window);
    present();
    audio_.open();  // after the first frame: probing the sound system is slow
    if (const char* path = std::getenv("SKYSHOT_PRESENT_LOG"); path && *path)
      log_ = std::fopen(path, "w");
    while (running_) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, waitMs())) handle(e);  // asleep until there is work
      while (SDL_PollEvent(&e)) handle(e);
      if (watching_.watch()) {
        watchFrames();
        continue;
      }
      session_.advance(now());
      if (session_.quitChosen()) running_ = false;  // "Quit?" answered yes
      pointerLook_.update(session_.inLevel(), session_.aim().shown);
      if (session_.needsPaint() && (!session_.inMotion() || now() >= nextPresent_)) present();
    }
    if (log_) std::fclose(log_);
    settings_.noteWindow(w_.window);
    settings_.save();
  }
  void soundMuted(bool muted) override { audio_.setMuted(muted); }
  void volumeChanged(int volume) override {
    audio_.setVolume(volume);
    settings_.setVolume(volume);
  }
  void veilRaised(const Veil&) override {}  // present() draws it over the picture

 private:
  static double now() {
    static const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
  }

  // The display's frame time (60 Hz when it does not say).
  double displayInterval() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(w_.window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
      return 1.0 / mode.refresh_rate;
    return 1.0 / 60;
  }

  // How long the loop may sleep in the event queue: until the next game frame
  // or, with sprites on their way, the next display frame; under a veil or
  // while away only an event wakes it (the timeout is a safety net).
  int waitMs() const {
    if (const Watch* watch = watching_.watch()) {
      const double wait = watch->generation() != paintedWatch_ ? 0 : watch->secondsToNextFrame();
      return static_cast<int>(std::ceil(wait * 1000));
    }
    if (!session_.running()) return session_.needsPaint() ? 0 : 250;
    double wait = session_.secondsToNextFrame();
    if (session_.inMotion()) wait = std::min(wait, nextPresent_ - now());
    if (wait <= 0) return 0;
    return static_cast<int>(std::ceil(wait * 1000));
  }

  void present() {
    const double started = now();
    const auto& picture = session_.picture();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(w_.renderer, &ow, &oh);
    painter_.paint(picture, ow, oh);
    painter_.paintOverlay(session_.signs());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w_.window, &ww, &wh);
    const double ratio = ww > 0 ? static_cast<double>(ow) / ww : 1;
    ads_.draw(w_.renderer, painter_, ratio);
    // While progress or the settings cannot be saved, one line along the
    // bottom says so (progress first: it matters more).
    std::string problem = store_.problem();
    if (problem.empty()) problem = settings_.problem();
    if (!problem.empty()) painter_.drawNotice(problem);
    drawOverlay(w_.renderer, painter_, session_.overlay());
    // Where a best run can be watched (the level select, the win panel).
    drawOverlay(w_.renderer, painter_, watchOfferMarks(watching_.findOffers(game_, session_.running())));
    drawCrosshair(w_.renderer, painter_.box(), session_.drawnAim());
    drawVeil(session_.veil(), ow, oh);
    const double presenting = now();
    SDL_RenderPresent(w_.renderer);
    session_.painted();
    const double done = now();
    // A renderer that waits for the display's refresh paces the frames itself
    // (its present blocked for a good part of a frame); otherwise the next one
    // comes a display frame after this one began.
    const double interval = displayInterval();
    waitsForRefresh_ = done - presenting > interval / 3;
    nextPresent_ = waitsForRefresh_ ? done : std::max(started + interval, done);
    if (log_) logPresent(picture, done);
  }

  void logPresent(const DrawList& picture, double when) {
    std::fprintf(log_, "%.6f", when);
    for (const DrawCmd& c : picture.commands())
      if (c.kind == DrawCmd::Kind::Sprite && c.id != 0)
        std::fprintf(log_, " %llu %.2f %.2f", static_cast<unsigned long long>(c.id), c.x, c.y);
    std::fputc('\n', log_);
  }

  // The veil's text over the darkened last picture.
  void drawVeil(const Veil& veil, int ow, int oh) {
    if (!veil.up) return;
    SDL_SetRenderDrawBlendMode(w_.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(w_.renderer, 0, 0, 0, 150);
    SDL_RenderFillRect(w_.renderer, nullptr);
    int tw = 0, th = 0;
    painter_.measureText(veil.font, veil.text, tw, th);
    painter_.drawOverlayText(veil.font, veil.text, (ow - tw) / 2.0, (oh - th) / 2.0, kWhite);
  }

  // The frames of the run being watched, and its picture when it changed;
  // leaving it goes back to the game as it stood.
  void watchFrames() {
    if (watching_.advance(now())) {
      session_.skipTime();
      return;
    }
    const Watch& watch = *watching_.watch();
    if (watch.generation() == paintedWatch_) return;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(w_.renderer, &ow, &oh);
    painter_.paint(watch.picture(), ow, oh);
    drawOverlay(w_.renderer, painter_, watch.marks());
    drawCrosshair(w_.renderer, painter_.box(), watch.aim());
    SDL_RenderPresent(w_.renderer);
    paintedWatch_ = watch.generation();
  }

  // Pointer positions come in window points; the room is letterboxed in them.
  void pointer(bool down, double px, double py) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w_.window, &ww, &wh);
    session_.setView(fitRoom(ww, wh));
    double rx = 0, ry = 0;
    const bool onRoom = toRoom(fitRoom(ww, wh), px, py, rx, ry);
    if (watching_.pointer(down, onRoom, rx, ry)) return;
    if (down)
      session_.pointerDown(px, py);
    else
      session_.pointerUp(px, py);
  }

  void toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(w_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) SDL_GetWindowSize(w_.window, &windowedW_, &windowedH_);
    SDL_SetWindowFullscreen(w_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Without a window manager nobody answers the request, and SDL keeps the
    // screen's size for the window after leaving fullscreen (the picture stays
    // zoomed): ask for the windowed size again.
    if (full && windowedW_ > 0 && windowedH_ > 0)
      SDL_SetWindowSize(w_.window, windowedW_, windowedH_);
    settings_.setFullscreen(!full);
    session_.invalidate();
  }

  // - and + (or =, its key without Shift, and the keypad's) set the volume.
  static int volumeSteps(SDL_Keycode k) {
    if (k == SDLK_MINUS || k == SDLK_KP_MINUS) return -1;
    if (k == SDLK_PLUS || k == SDLK_EQUALS || k == SDLK_KP_PLUS) return 1;
    return 0;
  }

  void toggleMute() {
    session_.toggleMute();
    settings_.setMuted(session_.muted());
    SDL_SetWindowTitle(w_.window, session_.muted() ? "Skyshot (muted)" : kTitle);
  }

  void handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    const bool down = key.type == SDL_KEYDOWN;
    const SDL_Keycode k = key.keysym.sym;
    if (const int steps = volumeSteps(k); steps != 0) {
      if (down) session_.stepVolume(steps);
      return;
    }
    if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT))) {
      if (down) toggleFullscreen();
      return;
    }
    Key game;
    if (!gameKey(key.keysym, game)) return;
    if (watching_.key(game, down)) return;
    if (game == Key::M) {
      if (down) toggleMute();
    } else if (game == Key::Shift && !down && (SDL_GetModState() & KMOD_SHIFT)) {
      // the other Shift is still held
    } else {
      session_.key(game, down);
      settings_.setTapGuard(session_.guardOn());  // G, remembered like mute
    }
  }

  // The gamepad that SdlHaptics opened: its buttons, its left stick, and its
  // right trigger as a button.
  void handlePad(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERAXISMOTION) {
      const Sint16 v = e.caxis.value;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        session_.stick(PadAxis::LeftX, stickValue(v));
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        session_.stick(PadAxis::LeftY, stickValue(v));
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const bool held = triggerHeld(v, rightTrigger_);
        if (held != rightTrigger_) session_.pad(PadButton::RightTrigger, held);
        rightTrigger_ = held;
      }
      return;
    }
    PadButton b;
    if (gamePadButton(e.cbutton.button, b)) session_.pad(b, e.type == SDL_CONTROLLERBUTTONDOWN);
  }

  // A gamepad went away: nothing of it stays held.
  void padGone() {
    session_.stick(PadAxis::LeftX, 0);
    session_.stick(PadAxis::LeftY, 0);
    for (PadButton b : {PadButton::A, PadButton::B, PadButton::Start, PadButton::LeftShoulder,
                        PadButton::RightShoulder, PadButton::DpLeft, PadButton::DpRight,
                        PadButton::DpUp, PadButton::DpDown, PadButton::RightTrigger,
                        PadButton::Y, PadButton::Back})
      session_.pad(b, false);
    rightTrigger_ = false;
  }

  void handleWindow(const SDL_WindowEvent& we) {
    switch (we.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        session_.away();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        session_.back();
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MOVED:
        settings_.noteWindow(w_.window);
        session_.invalidate();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        session_.invalidate();
        break;
      default:
        break;
    }
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        running_ = false;
        break;
      case SDL_WINDOWEVENT:
        handleWindow(e.window);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          pointer(e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w_.window, &ww, &wh);
        pointer(e.type == SDL_FINGERDOWN, static_cast<double>(e.tfinger.x) * ww,
                static_cast<double>(e.tfinger.y) * wh);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.xrel != 0 || e.motion.yrel != 0))
          session_.pointerMoved();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        handleKey(e.key);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        handlePad(e);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        padGone();
        haptics_.handleEvent(e);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        haptics_.handleEvent(e);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        painter_.forgetTextures();
        session_.invalidate();
        break;
      default:
        break;
    }
  }

  Game& game_;
  Watching watching_;  // best runs watched over the game, on a store of their own
  uint64_t paintedWatch_ = 0;
  Window& w_;
  const IniStore& store_;
  Painter& painter_;
  SdlAudio& audio_;
  SdlAds& ads_;
  SdlHaptics& haptics_;
  WindowSettings& settings_;
  Session session_;
  PointerLook pointerLook_;
  bool rightTrigger_ = false;  // the right trigger is past its point
  bool running_ = true;
  // The window's size before it went fullscreen (the size it opened with, for
  // a game started fullscreen).
  int windowedW_ = kRoomWidth, windowedH_ = kRoomHeight;
  double nextPresent_ = 0;       // sprites on their way are shown again from then
  bool waitsForRefresh_ = false;  // the last present waited for the display
  std::FILE* log_ = nullptr;      // SKYSHOT_PRESENT_LOG
};

// Runs the game in a window until it is closed: 0 when closed, 1 when there
// is no display, or the window or the assets cannot be had (one line on
// stderr says why).
int runDesktop(const DesktopOptions& options) {
  // A replay to watch is read first: one that cannot be played is said at once.
  std::optional<Replay> replay;
  if (options.replay) {
    std::string bytes, problem;
    if (!readReplayFile(*options.replay, bytes, problem)) {
      fail(*options.replay + " " + problem);
      return 1;
    }
    ReplayReading reading = decodeReplay(bytes, Game::version());
    if (reading.problem != ReplayProblem::None) {
      fail(*options.replay + " is " + reading.message);
      return 1;
    }
    replay = std::move(reading.replay);
  }
  // The settings file lies beside the progress file; with no save folder
  // there is none. --fullscreen and --windowed win over the remembered screen.
  const std::string saveDir = options.saveDir ? *options.saveDir : saveDirectory();
  WindowSettings settings(saveDir);
  const bool fullscreen = options.screenChosen ? options.fullscreen : settings.settings().fullscreen;
  Window w;
  std::string error;
  if (!openWindow(w, fullscreen, error)) {
    fail(error);
    return 1;
  }

  // Every asset is checked before the window is shown: a missing one is named
  // here, and the game never opens on a blank window.
  const std::string assetDir = assetDirectory();
  PainterAssets assets;
  Painter painter(w.renderer);
  if (!loadAssets(assetDir, assets, error, Game::fonts()) || !painter.load(std::move(assets), error)) {
    fail(error);
    return 1;
  }
  setIcon(w.window, assetDir);
  settings.restore(w.window);

  SdlAudio audio;
  SdlAds ads;
  SdlBrowser browser;
  SdlHaptics haptics;
  SdlDisplay display(w.window);
  FileIniStore fileStore;
  MemoryIniStore memoryStore;  // with no save folder: nothing is written anywhere
  memoryStore.setProblem(std::string(texts::kNoSaveFolder));
  IniStore& store = saveDir.empty() ? static_cast<IniStore&>(memoryStore) : fileStore;
  NullServices none;
  const Platform platform{.audio = &audio, .ads = &ads, .browser = &browser,
                          .haptics = &haptics, .display = &display, .store = &store,
                          .trace = &none, .saveDir = saveDir.empty() ? "memory" : saveDir};

  const uint64_t seed = options.seed.value_or(static_cast<uint64_t>(std::time(nullptr)) ^
                                              SDL_GetPerformanceCounter());
  Game game(platform, seed);
  // Each level's best run, kept in replays/ of the save folder (in memory
  // without one); watching plays against a store of its own.
  ReplayFolder folder(saveDir);
  MemoryReplayShelf noFolder;
  BestRuns best(saveDir.empty() ? static_cast<ReplayShelf&>(noFolder) : folder,
                [](const std::string& notice) { std::fprintf(stderr, "skyshot: %s\n", notice.c_str()); });
  best.keepFrom(game);
  MemoryIniStore watchStore;
  const Platform watchPlatform{.audio = &audio, .ads = &none, .browser = &none, .haptics = &none,
                               .display = &display, .store = &watchStore, .trace = &none,
                               .saveDir = "replay"};
  DesktopApp app(w, painter, audio, ads, haptics, settings, game, store, best, watchPlatform);
  if (!app.start(error)) {
    fail(error);
    return 1;
  }
  if (replay) app.watch(*replay);
  app.run();
  return 0;
}

}  // namespace
}  // namespace skyshot

int main(int argc, char** argv) {
  // The command line first: --help and --version never need a display.
  const skyshot::ParsedCommandLine command = skyshot::parseDesktopOptions(argc, argv);
  if (!command.run) {
    std::fputs(command.text.c_str(), command.exitStatus == 0 ? stdout : stderr);
    return command.exitStatus;
  }
  return skyshot::runDesktop(command.options);
}

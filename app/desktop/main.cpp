// skyshot: the desktop game. A window, SDL's event pump feeding the session
// (mouse and touch as one pointer; F11 / Alt+Enter fullscreen, M mute, Esc / P
// pause), and the picture painted whenever the session says it changed.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "backends/file/file_ini_store.h"
#include "backends/memory_ini_store.h"
#include "backends/sdl/assets.h"
#include "backends/sdl/painter.h"
#include "backends/sdl/services_sdl.h"
#include "engine/letterbox.h"
#include "frontend/session.h"
#include "game/game.h"
#include "options.h"
#include "window.h"

namespace skyshot {
namespace {

class DesktopApp final : public SessionListener {
 public:
  DesktopApp(Window& w, Painter& painter, SdlAudio& audio, SdlAds& ads, SdlHaptics& haptics,
             Game& game, const IniStore& store)
      : w_(w),
        store_(store),
        painter_(painter),
        audio_(audio),
        ads_(ads),
        haptics_(haptics),
        session_(game, {.listener = this}) {}

  bool start(std::string& error) { return session_.start(error); }

  /// Runs frames until the window is closed.
  void run() {
    present();  // the first picture, shown at once
    SDL_ShowWindow(w_.window);
    present();
    audio_.open();  // after the first frame: probing the sound system is slow
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (running_) {
      SDL_Event e;
      if (session_.isAway() && SDL_WaitEventTimeout(&e, 200)) handle(e);  // asleep meanwhile
      while (SDL_PollEvent(&e)) handle(e);
      session_.advance(static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond);
      if (session_.needsPaint()) {
        present();
      } else {
        const auto wait = static_cast<Uint32>(session_.secondsToNextFrame() * 1000);
        SDL_Delay(wait > 1 ? wait - 1 : 1);
      }
    }
  }

  void soundMuted(bool muted) override { audio_.setMuted(muted); }
  void veilRaised(const Veil&) override {}  // present() draws it over the picture

 private:
  void present() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(w_.renderer, &ow, &oh);
    painter_.paint(session_.picture(), ow, oh);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w_.window, &ww, &wh);
    const double ratio = ww > 0 ? static_cast<double>(ow) / ww : 1;
    ads_.draw(w_.renderer, painter_, ratio);
    // While progress cannot be saved, one line along the bottom says so.
    if (const std::string problem = store_.problem(); !problem.empty()) painter_.drawNotice(problem);
    drawVeil(session_.veil(), ow, oh);
    SDL_RenderPresent(w_.renderer);
    session_.painted();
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

  // Pointer positions come in window points; the room is letterboxed in them.
  void pointer(bool down, double px, double py) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w_.window, &ww, &wh);
    session_.setView(fitRoom(ww, wh));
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
    session_.invalidate();
  }

  void toggleMute() {
    session_.toggleMute();
    SDL_SetWindowTitle(w_.window, session_.muted() ? "Skyshot (muted)" : kTitle);
  }

  void handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    const SDL_Keycode k = key.keysym.sym;
    if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)))
      toggleFullscreen();
    else if (k == SDLK_m)
      toggleMute();
    else if (k == SDLK_ESCAPE || k == SDLK_p)
      session_.pauseKey();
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
      case SDL_KEYDOWN:
        handleKey(e.key);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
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

  Window& w_;
  const IniStore& store_;
  Painter& painter_;
  SdlAudio& audio_;
  SdlAds& ads_;
  SdlHaptics& haptics_;
  Session session_;
  bool running_ = true;
  // The window's size before it went fullscreen (the size it opened with, for
  // a game started fullscreen).
  int windowedW_ = kRoomWidth, windowedH_ = kRoomHeight;
};

// Runs the game in a window until it is closed: 0 when closed, 1 when there
// is no display, or the window or the assets cannot be had (one line on
// stderr says why).
int runDesktop(const DesktopOptions& options) {
  Window w;
  std::string error;
  if (!openWindow(w, options.fullscreen, error)) {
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

  SdlAudio audio;
  SdlAds ads;
  SdlBrowser browser;
  SdlHaptics haptics;
  SdlDisplay display(w.window);
  FileIniStore fileStore;
  MemoryIniStore memoryStore;  // with no save folder: nothing is written anywhere
  memoryStore.setProblem(
      "Progress cannot be saved (there is no save folder); it is kept until you quit.");
  const std::string saveDir = options.saveDir ? *options.saveDir : saveDirectory();
  IniStore& store = saveDir.empty() ? static_cast<IniStore&>(memoryStore) : fileStore;
  NullServices none;
  const Platform platform{.audio = &audio, .ads = &ads, .browser = &browser,
                          .haptics = &haptics, .display = &display, .store = &store,
                          .trace = &none, .saveDir = saveDir.empty() ? "memory" : saveDir};

  const uint64_t seed = options.seed.value_or(static_cast<uint64_t>(std::time(nullptr)) ^
                                              SDL_GetPerformanceCounter());
  Game game(platform, seed);
  DesktopApp app(w, painter, audio, ads, haptics, game, store);
  if (!app.start(error)) {
    fail(error);
    return 1;
  }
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

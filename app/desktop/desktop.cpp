#include "desktop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "game/game.h"
#include "backends/file/file_ini_store.h"
#include "backends/sdl/assets.h"
#include "frontend/fixed_step.h"
#include "engine/letterbox.h"
#include "backends/sdl/painter.h"
#include "backends/sdl/services_sdl.h"

namespace skyshot {
namespace {

constexpr const char* kTitle = "Skyshot";

void fail(const std::string& message) {
  std::fprintf(stderr, "skyshot: %s\n", message.c_str());
}

// The save folder: the one asked for, else the platform's per-user data folder.
std::string saveDirectory(const DesktopOptions& options) {
  if (options.saveDir) return *options.saveDir;
  std::string dir = ".";
  if (char* pref = SDL_GetPrefPath("Skyshot", "skyshot")) {
    dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  } else {
    fail(std::string("no save folder (") + SDL_GetError() + "): progress is kept in '.'");
  }
  return dir;
}

void setIcon(SDL_Window* window, const std::string& assetDir) {
  SDL_RWops* rw = SDL_RWFromFile((assetDir + "/icon.svg").c_str(), "rb");
  if (!rw) return;  // no icon yet: the system's default one
  if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  SDL_RWclose(rw);
}

// Only drivers that show a real window, and only those whose display is there
// to be found: with no display SDL would quietly pick its invisible offscreen
// driver, and probing Wayland without a session prints noise. A driver chosen
// in SDL_VIDEODRIVER is left alone.
// An empty variable counts as unset.
bool hasEnv(const char* name) {
  const char* v = SDL_getenv(name);
  return v && *v;
}

// Says why there is no window and what runs without one.
void failNoWindow(const char* why) {
  fail(std::string("cannot open a window: ") + why +
       (hasEnv("DISPLAY") || hasEnv("WAYLAND_DISPLAY")
            ? ""
            : " (no display: DISPLAY and WAYLAND_DISPLAY are unset)") +
       "; to run the game headless use skyshot-sim (see skyshot-sim --help)");
}

void chooseVideoDrivers() {
  if (hasEnv("SDL_VIDEODRIVER")) return;
  std::string drivers;
  if (hasEnv("DISPLAY")) drivers += "x11,";
  if (hasEnv("WAYLAND_DISPLAY")) drivers += "wayland,";
  drivers += "KMSDRM";
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
}

// Owns SDL's subsystems and the window for as long as the game runs.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

class DesktopShell {
 public:
  DesktopShell(Window& w, Painter& painter, SdlAudio& audio, SdlAds& ads, SdlHaptics& haptics,
               Game& game)
      : w_(w), painter_(painter), audio_(audio), ads_(ads), haptics_(haptics), game_(game) {}

  /// Runs frames until the window is closed.
  void run() {
    game_.frame();  // the first picture, shown at once
    present();
    SDL_ShowWindow(w_.window);
    present();
    audio_.open();  // after the first frame: probing the sound system is slow
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (running_) {
      SDL_Event e;
      if (suspended_) {
        if (SDL_WaitEventTimeout(&e, 200)) handle(e);  // asleep until something happens
      }
      while (SDL_PollEvent(&e)) handle(e);
      const uint64_t now = SDL_GetPerformanceCounter();
      const double elapsed = static_cast<double>(now - last) / ticksPerSecond;
      last = now;
      int frames = 0;
      if (suspended_ || veiled_)
        step_.reset();
      else
        frames = step_.advance(elapsed);
      for (int i = 0; i < frames; ++i) game_.frame();
      if (frames > 0) dirty_ = true;
      if (dirty_ && !suspended_) {
        present();
      } else {
        const auto wait = static_cast<Uint32>(step_.untilNext() * 1000);
        SDL_Delay(wait > 1 ? wait - 1 : 1);
      }
    }
  }

 private:
  void present() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(w_.renderer, &ow, &oh);
    painter_.paint(game_.picture(), ow, oh);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w_.window, &ww, &wh);
    const double ratio = ww > 0 ? static_cast<double>(ow) / ww : 1;
    ads_.draw(w_.renderer, painter_, ratio);
    if (veiled_) drawVeil(ow, oh);
    SDL_RenderPresent(w_.renderer);
    dirty_ = false;
  }

  // "Tap to continue" over the last picture, after the window was away.
  void drawVeil(int ow, int oh) {
    SDL_SetRenderDrawBlendMode(w_.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(w_.renderer, 0, 0, 0, 150);
    SDL_RenderFillRect(w_.renderer, nullptr);
    const char* text = "TAP TO CONTINUE";
    int tw = 0, th = 0;
    painter_.measureText("PauseScore", text, tw, th);
    painter_.drawOverlayText("PauseScore", text, (ow - tw) / 2.0, (oh - th) / 2.0, kWhite);
  }

  // A window point in room pixels; false on the bars beside the room.
  bool toRoomPoint(double px, double py, double& rx, double& ry) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w_.window, &ww, &wh);
    return toRoom(fitRoom(ww, wh), px, py, rx, ry);
  }

  void pointerDown(double px, double py) {
    if (veiled_) {  // the tap that lifts the veil is not a shot
      veiled_ = false;
      swallowRelease_ = true;
      dirty_ = true;
      return;
    }
    double x = 0, y = 0;
    if (toRoomPoint(px, py, x, y)) game_.press(x, y);
  }

  void pointerUp(double px, double py) {
    if (swallowRelease_) {
      swallowRelease_ = false;
      return;
    }
    double x = 0, y = 0;
    if (!veiled_ && toRoomPoint(px, py, x, y)) game_.release(x, y);
  }

  void awayFromWindow() {
    if (suspended_) return;
    suspended_ = true;
    audio_.setMuted(true);
  }

  void backToWindow() {
    if (!suspended_) return;
    suspended_ = false;
    veiled_ = true;
    audio_.setMuted(userMuted_);
    dirty_ = true;
  }

  void toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(w_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(w_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dirty_ = true;
  }

  void toggleMute() {
    userMuted_ = !userMuted_;
    audio_.setMuted(userMuted_);
    SDL_SetWindowTitle(w_.window, userMuted_ ? "Skyshot (muted)" : kTitle);
  }

  // Esc and P press the level's pause button where it stands, as a tap would.
  void pressPause() {
    if (veiled_ || suspended_) return;
    double x = 0, y = 0;
    if (game_.findActive("o_pause", x, y)) {
      game_.press(x, y);
      game_.release(x, y);
    }
  }

  void handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    const SDL_Keycode k = key.keysym.sym;
    if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)))
      toggleFullscreen();
    else if (k == SDLK_m)
      toggleMute();
    else if (k == SDLK_ESCAPE || k == SDLK_p)
      pressPause();
  }

  void handleWindow(const SDL_WindowEvent& we) {
    switch (we.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        awayFromWindow();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        backToWindow();
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_EXPOSED:
        dirty_ = true;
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
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          pointerDown(e.button.x, e.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          pointerUp(e.button.x, e.button.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w_.window, &ww, &wh);
        const double px = static_cast<double>(e.tfinger.x) * ww;
        const double py = static_cast<double>(e.tfinger.y) * wh;
        if (e.type == SDL_FINGERDOWN)
          pointerDown(px, py);
        else
          pointerUp(px, py);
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
        dirty_ = true;
        break;
      default:
        break;
    }
  }

  Window& w_;
  Painter& painter_;
  SdlAudio& audio_;
  SdlAds& ads_;
  SdlHaptics& haptics_;
  Game& game_;
  FixedStep step_;
  bool running_ = true;
  bool suspended_ = false;  // the window is away: no frames at all
  bool veiled_ = false;     // back, waiting for the tap that resumes
  bool swallowRelease_ = false;
  bool userMuted_ = false;
  bool dirty_ = true;
};

}  // namespace

int runDesktop(const DesktopOptions& options) {
  // Mouse and touch are one pointer: no synthetic events in either direction,
  // so a tap is never counted twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_APP_NAME, kTitle);

  chooseVideoDrivers();

  Window w;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    failNoWindow(SDL_GetError());
    return 1;
  }
  w.window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kRoomWidth,
                              kRoomHeight,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                                  (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!w.window) {
    failNoWindow(SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(w.window, kRoomWidth / 4, kRoomHeight / 4);
  w.renderer =
      SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) {
    fail(std::string("cannot draw in the window: ") + SDL_GetError());
    return 1;
  }

  // Every asset is checked before the window is shown: a missing one is named
  // here, and the game never opens on a blank window.
  const std::string assetDir = assetDirectory();
  PainterAssets assets;
  std::string error;
  Painter painter(w.renderer);
  if (!loadAssets(assetDir, assets, error) || !painter.load(std::move(assets), error)) {
    fail(error);
    return 1;
  }
  setIcon(w.window, assetDir);

  SdlAudio audio;
  SdlAds ads;
  SdlBrowser browser;
  SdlHaptics haptics;
  SdlDisplay display(w.window);
  FileIniStore store;
  NullServices none;
  const Platform platform{.audio = &audio, .ads = &ads, .browser = &browser,
                          .haptics = &haptics, .display = &display, .store = &store,
                          .trace = &none, .saveDir = saveDirectory(options)};

  const uint64_t seed = options.seed.value_or(static_cast<uint64_t>(std::time(nullptr)) ^
                                              SDL_GetPerformanceCounter());
  Game game(platform, seed);
  if (!game.start("menu") && !game.start("lvl1")) {
    fail("the game has neither a room 'menu' nor a room 'lvl1'");
    return 1;
  }
  DesktopShell shell(w, painter, audio, ads, haptics, game);
  shell.run();
  return 0;
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "backends/file/file_ops.h"
#include "backends/file/replace_file.h"
#include "backends/file/save_dir.h"

#include "engine/services.h"

namespace skyshot {

void fail(const std::string& message) {
  std::fprintf(stderr, "skyshot: %s\n", message.c_str());
}

Window::~Window() {
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

std::string saveDirectory() {
  const std::optional<std::string> dir = defaultSaveDir();
  if (!dir) {
    fail(std::string("no save folder (") + kNoSaveDirReason +
         "): progress is kept in memory until the game is closed");
    return {};
  }
  // Made now, so that a folder that cannot be had is known before the game
  // starts (and the game says so from its first picture).
  struct stat st {};
  if (!makeDirs(posixFileOps(), *dir) || ::stat(dir->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    const int err = errno == EEXIST || errno == 0 ? ENOTDIR : errno;
    fail("no save folder (cannot create " + *dir + ": " + std::strerror(err) +
         "): progress is kept in memory until the game is closed");
    return {};
  }
  return *dir;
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

namespace {

// Only drivers that show a real window, and only those whose display is there
// to be found: with no display SDL would quietly pick its invisible offscreen
// driver, and probing Wayland without a session prints noise. A driver chosen
// in SDL_VIDEODRIVER is left alone.
// An empty variable counts as unset.
bool hasEnv(const char* name) {
  const char* v = SDL_getenv(name);
  return v && *v;
}

void chooseVideoDrivers() {
  if (hasEnv("SDL_VIDEODRIVER")) return;
  std::string drivers;
  if (hasEnv("DISPLAY")) drivers += "x11,";
  if (hasEnv("WAYLAND_DISPLAY")) drivers += "wayland,";
  drivers += "KMSDRM";
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
}

// Says why there is no window and what runs without one.
std::string noWindow(const char* why) {
  return std::string("cannot open a window: ") + why +
         (hasEnv("DISPLAY") || hasEnv("WAYLAND_DISPLAY")
              ? ""
              : " (no display: DISPLAY and WAYLAND_DISPLAY are unset)") +
         "; to run the game headless use skyshot-sim (see skyshot-sim --help)";
}

}  // namespace

bool openWindow(Window& w, bool fullscreen, std::string& error) {
  // Mouse and touch are one pointer: no synthetic events in either direction,
  // so a tap is never counted twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_APP_NAME, kTitle);

  chooseVideoDrivers();

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = noWindow(SDL_GetError());
    return false;
  }
  w.window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kRoomWidth,
                              kRoomHeight,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                                  (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!w.window) {
    error = noWindow(SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(w.window, kRoomWidth / 4, kRoomHeight / 4);
  w.renderer =
      SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace skyshot

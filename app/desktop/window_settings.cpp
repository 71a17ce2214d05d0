// SPDX-License-Identifier: MIT
#include "window_settings.h"

#include <SDL.h>

#include <algorithm>

#include "frontend/texts.h"

namespace skyshot {

namespace {

// A remembered place counts as on a screen when this much of it shows there.
constexpr int kVisible = 64;

// The overlap must reach kVisible both ways on one screen; parts on two screens are not added up.
// At x = -1200 and width 1280, a screen starting at 0 shows 80 columns, enough for the width.
bool onSomeScreen(const WindowPlace& w) {
  const SDL_Rect place{w.x, w.y, w.width, w.height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect screen, overlap;
    if (SDL_GetDisplayBounds(i, &screen) == 0 && SDL_IntersectRect(&place, &screen, &overlap) &&
        overlap.w >= kVisible && overlap.h >= kVisible)
      return true;
  }
  return false;
}

}  // namespace

WindowSettings::WindowSettings(const std::string& saveDir)
    : store_({.subject = "settings",
              .merge = FileIniStore::MergeRule::kNewerWins,
              .notice = texts::settingsNotSaved}),
      path_(saveDir.empty() ? std::string() : settingsPath(saveDir)) {
  if (!path_.empty()) settings_ = readSettings(store_, path_);
  // Both copies start equal, so save() writes nothing until this run changes something.
  saved_ = settings_;
}

void WindowSettings::restore(SDL_Window* window) {
  if (const auto& w = settings_.window; w && onSomeScreen(*w)) {
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(window, &minW, &minH);
    // A remembered size below the window's minimum is raised to it.
    SDL_SetWindowSize(window, std::max(w->width, minW), std::max(w->height, minH));
    SDL_SetWindowPosition(window, w->x, w->y);
  }
}

void WindowSettings::noteWindow(SDL_Window* window) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  // In these states the position and size are not those of the plain window, so the last noted
  // place is kept.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED |
               SDL_WINDOW_HIDDEN))
    return;
  WindowPlace w;
  SDL_GetWindowPosition(window, &w.x, &w.y);
  SDL_GetWindowSize(window, &w.width, &w.height);
  // Held in memory only; the next save() writes it.
  settings_.window = w;
}

void WindowSettings::setTapGuard(bool on) {
  settings_.tapGuard = on;
  // Compared with the last saved state; the save() also carries a window place noted since then.
  if (settings_.tapGuard != saved_.tapGuard) save();
}

void WindowSettings::setMuted(bool muted) {
  settings_.muted = muted;
  if (settings_.muted != saved_.muted) save();
}

void WindowSettings::setVolume(int volume) {
  settings_.volume = volume;
  if (settings_.volume != saved_.volume) save();
}

void WindowSettings::setFullscreen(bool fullscreen) {
  settings_.fullscreen = fullscreen;
  if (settings_.fullscreen != saved_.fullscreen) save();
}

void WindowSettings::save() {
  if (settings_ == saved_ || path_.empty()) return;
  // The old saved_ is the baseline for this call, so it is replaced only afterwards.
  writeSettings(store_, path_, settings_, &saved_);
  saved_ = settings_;
}

}  // namespace skyshot

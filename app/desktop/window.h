// SPDX-License-Identifier: MIT
// The desktop's window: SDL's video started on a driver that shows a real
// window, the window (hidden until its first picture) with its renderer and
// icon, and the per-user save folder.
#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace skyshot {

/// The game's name, also the window's title.
inline constexpr const char* kTitle = "Skyshot";

/// Owns SDL's subsystems and the window for as long as the game runs.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
};

/// Starts SDL and opens the hidden window (fullscreen on the desktop's size if
/// asked) with a renderer. False with a message that says what is missing.
bool openWindow(Window& w, bool fullscreen, std::string& error);

/// Gives the window the icon in the asset folder, if there is one.
void setIcon(SDL_Window* window, const std::string& assetDir);

/// The save folder by the rule skyshot-sim shares (defaultSaveDir()), made
/// when missing; empty, with a line on stderr, when there is none or it cannot
/// be made: progress then stays in memory.
std::string saveDirectory();

/// One line on stderr: "skyshot: <message>".
void fail(const std::string& message);

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The desktop game's command line: parsed before SDL is touched, so that
// --help and --version work where there is no display at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace skyshot {

/// What the command line asks of the desktop game.
struct DesktopOptions {
  bool fullscreen = false;             ///< start fullscreen (--fullscreen; --windowed undoes it)
  bool screenChosen = false;           ///< --fullscreen or --windowed given: over the remembered screen
  std::optional<std::string> saveDir;  ///< progress in DIR/scores.ini; unset: the per-user folder
  std::optional<std::uint64_t> seed;   ///< the random source's seed; unset: from the clock
  std::optional<std::string> replay;   ///< a replay file to watch at once (--replay FILE)
};

/// The outcome of parsing: either run with `options`, or print `text` (to
/// stdout when `exitStatus` is 0, else to stderr) and exit with `exitStatus`.
struct ParsedCommandLine {
  DesktopOptions options;
  bool run = true;
  int exitStatus = 0;
  std::string text;
};

/// The usage text of `skyshot --help`.
const std::string& desktopUsage();

/// Parses argv (argv[0] is the program). Unknown options and bad values give
/// exit status 2 with a one-line reason followed by the usage.
ParsedCommandLine parseDesktopOptions(int argc, const char* const* argv);

}  // namespace skyshot

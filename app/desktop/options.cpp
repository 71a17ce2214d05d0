// SPDX-License-Identifier: MIT
#include "options.h"

#include <limits>
#include <string_view>

#include "frontend/key_help.h"
#include "skyshot_version.h"

namespace skyshot {
namespace {

// Turns the desktop game's argument list into a ParsedCommandLine that either lets the run go
// ahead or carries text to print and an exit status. One loop splits off a value joined with '=',
// fetches the next word where the option needs one, then matches the option's name. Bad input
// leaves through refuse(), which puts the reason ahead of the usage text. --help and --version
// return at once, so words after them are not looked at. When an option is repeated, the last one
// wins.
constexpr const char* kUsageHead =
    "usage: skyshot [--fullscreen | --windowed] [--save-dir DIR] [--seed N]\n"
    "               [--replay FILE]\n"
    "       skyshot --help | --version\n"
    "\n"
    "Plays Skyshot in a window, with the mouse, the keyboard or a gamepad.\n"
    "Sound, the double-tap guard, fullscreen and the window's place are\n"
    "remembered in settings.ini beside the progress file.\n"
    "\n"
    "Keys:                        keyboard               gamepad\n";
// Then the key table's rows, then the options.
constexpr const char* kUsageTail =
    "\n"
    "options:\n"
    "  --fullscreen     start fullscreen\n"
    "  --windowed       start in a window (the default: as the game was left)\n"
    "  --save-dir DIR   progress file is DIR/scores.ini (default: the save folder)\n"
    "  --seed N         seed of the random source, a decimal whole number\n"
    "                   (default: from the clock)\n"
    "  --replay FILE    open the game watching the replay FILE (a best run, from\n"
    "                   replays/ of a save folder, yours or a friend's)\n"
    "  --help           this text\n"
    "  --version        the game's version\n"
    "\n"
    "The save folder is $XDG_DATA_HOME/Skyshot/skyshot when XDG_DATA_HOME is an\n"
    "absolute path, else $HOME/.local/share/Skyshot/skyshot when HOME is one; with\n"
    "neither, progress is kept in memory until you quit, and the game says so.\n"
    "\n"
    "files:\n"
    "  DIR/replays/lvlN.replay  the best run of level N (more stars, then the higher\n"
    "                   score), kept as the level is judged; watch it from the level\n"
    "                   select or the win panel (WATCH BEST), send it as it is, and\n"
    "                   check it with skyshot-sim --verify FILE\n"
    "\n"
    "Without a display, skyshot-sim runs the game headless (see skyshot-sim --help).\n";

// Decimal digits only, no sign, within 64 bits.
bool parseSeed(std::string_view s, std::uint64_t& out) {
  // The largest 64-bit value, 18446744073709551615, has 20 digits, so longer input is refused even
  // when the extra digits are leading zeros.
  if (s.empty() || s.size() > 20) return false;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned arithmetic wraps silently. With v at
    // 1844674407370955161, digit 5 gives a limit of 1844674407370955161 and passes; digit 6 gives
    // 1844674407370955160 and is refused.
    if (v > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

ParsedCommandLine refuse(const std::string& problem) {
  ParsedCommandLine r;
  r.run = false;
  r.exitStatus = 2;
  r.text = "skyshot: " + problem + "\n" + desktopUsage();
  return r;
}

}  // namespace

const std::string& desktopUsage() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::string text = kUsageHead + keyHelp(texts::KeyShells::Desktop) + kUsageTail;
  return text;
}

ParsedCommandLine parseDesktopOptions(int argc, const char* const* argv) {
  ParsedCommandLine r;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // A value either follows as the next word or after '=' ("--seed=7").
    std::optional<std::string_view> inlineValue;
    // Only the first '=' splits, and only in a word that starts with "--": "--save-dir=a=b" gives
    // the value "a=b".
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const bool takesValue = arg == "--save-dir" || arg == "--seed" || arg == "--replay";
    // This comes before the name is matched, so an unknown "--foo=1" is also reported as an option
    // that takes no value.
    if (inlineValue && !takesValue) return refuse("option " + std::string(arg) + " takes no value");
    std::string_view value;
    if (takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < argc) {
        // The next word is taken as it is, even one that looks like an option: "--save-dir --help"
        // makes "--help" the directory. Moving i keeps the loop from reading it again.
        value = argv[++i];
      } else {
        return refuse("option " + std::string(arg) + " needs a value");
      }
    }
    if (arg == "--help") {
      r.run = false;
      r.text = desktopUsage();
      return r;
    } else if (arg == "--version") {
      r.run = false;
      r.text = "skyshot " SKYSHOT_VERSION "\n";
      return r;
    } else if (arg == "--fullscreen") {
      r.options.fullscreen = true;
      r.options.screenChosen = true;
    } else if (arg == "--windowed") {
      r.options.fullscreen = false;
      r.options.screenChosen = true;
    } else if (arg == "--save-dir") {
      if (value.empty()) return refuse("--save-dir needs a directory");
      r.options.saveDir = std::string(value);
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      if (!parseSeed(value, seed))
        return refuse("--seed needs a decimal whole number from 0 to 18446744073709551615, got '" +
                      std::string(value) + "'");
      r.options.seed = seed;
    } else if (arg == "--replay") {
      if (value.empty()) return refuse("--replay needs a file");
      r.options.replay = std::string(value);
    } else {
      // i still points at the option here, because only options that take a value move it on.
      return refuse("unknown option '" + std::string(argv[i]) + "'");
    }
  }
  return r;
}

}  // namespace skyshot

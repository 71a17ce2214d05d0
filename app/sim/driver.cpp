#include "driver.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "frontend/console.h"
#include "backends/file/file_ini_store.h"
#include "backends/headless/recorder.h"
#include "backends/file/save_dir.h"
#include "engine/world.h"
#include "skyshot_version.h"

#ifdef SKYSHOT_HAVE_SCREENSHOTS
#include "backends/sdl/screenshot.h"
#endif

namespace skyshot {

namespace {

constexpr const char* kUsage =
    "usage: skyshot-sim [--save-dir DIR] [--seed N] [--room NAME] [--display-width W]\n"
    "                   [--script FILE] [--help] [--version]\n"
    "\n"
    "Runs the game headless from commands, one per line (stdin unless --script):\n"
    "  step [N]            run N frames (default 1)\n"
    "  press X Y           pointer press, delivered in the next frame\n"
    "  release X Y         pointer release, delivered in the next frame\n"
    "  tap X Y             press then release, both in the next frame\n"
    "  create OBJECT X Y   create an instance now\n"
    "  set NAME VALUE      set a game-wide variable\n"
    "  room NAME           switch to a room now\n"
    "  state               print the game as one line of JSON\n"
    "  screenshot PATH     write the last frame as a 960x540 PNG\n"
    "  quit                exit at once\n"
    "Blank lines and lines starting with # are ignored. Bad input exits with status 2.\n"
    "\n"
    "options:\n"
    "  --save-dir DIR       progress file is DIR/scores.ini (default: the game's save directory)\n"
    "  --seed N             seed of the random source (default 1)\n"
    "  --room NAME          first room (default menu)\n"
    "  --display-width W    display width the game is told (default 960)\n"
    "  --script FILE        read commands from FILE ('-' is stdin)\n"
    "  --help               this text\n"
    "  --version            the game's version\n";

bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseWhole(const std::string& s, long long& out) {
  double v;
  if (!parseNumber(s, v) || v != std::floor(v) || std::fabs(v) > 9e15) return false;
  out = static_cast<long long>(v);
  return true;
}

struct Options {
  std::string saveDir = defaultSaveDir();
  unsigned long long seed = 1;
  std::string room = "menu";
  int displayWidth = kRoomWidth;
  std::string script = "-";
};

// Parses the command line; false (with a message) on a bad option.
bool parseOptions(int argc, char** argv, Options& o, bool& help, bool& version,
                  std::string& problem) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      help = true;
      return true;
    }
    if (arg == "--version") {
      version = true;
      return true;
    }
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        problem = "option " + arg + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--save-dir") {
      if (!value(o.saveDir)) return false;
      if (o.saveDir.empty()) {
        problem = "--save-dir needs a directory";
        return false;
      }
    } else if (arg == "--seed") {
      long long n;
      if (!value(v)) return false;
      if (!parseWhole(v, n) || n < 0) {
        problem = "--seed needs a whole number, got '" + v + "'";
        return false;
      }
      o.seed = static_cast<unsigned long long>(n);
    } else if (arg == "--room") {
      if (!value(o.room)) return false;
    } else if (arg == "--display-width") {
      long long n;
      if (!value(v)) return false;
      if (!parseWhole(v, n) || n <= 0 || n > 100000) {
        problem = "--display-width needs a positive whole number, got '" + v + "'";
        return false;
      }
      o.displayWidth = static_cast<int>(n);
    } else if (arg == "--script") {
      if (!value(o.script)) return false;
    } else {
      problem = "unknown option '" + arg + "'";
      return false;
    }
  }
  return true;
}

class Session {
 public:
  Session(const Options& o, std::ostream& out)
      : recorder_(o.displayWidth),
        game_(recorder_.platform(store_, o.saveDir), o.seed),
        console_(game_),
        out_(out) {
    recorder_.setClock([this] { return game_.world().frame(); });
  }

  bool startFirstRoom(const std::string& room) { return game_.start(room); }

  // Runs one command; false with a message on bad input; sets quit on `quit`.
  bool run(const std::vector<std::string>& w, std::string& problem, bool& quit) {
    const std::string& cmd = w[0];
    auto arity = [&](size_t lo, size_t hi) {
      if (w.size() - 1 < lo || w.size() - 1 > hi) {
        problem = "'" + cmd + "' takes " +
                  (lo == hi ? std::to_string(lo) : std::to_string(lo) + " or " + std::to_string(hi)) +
                  " argument" + (lo == hi && hi == 1 ? "" : "s") + ", got " + std::to_string(w.size() - 1);
        return false;
      }
      return true;
    };
    auto point = [&](size_t i, double& x, double& y) {
      if (!parseNumber(w[i], x) || !parseNumber(w[i + 1], y)) {
        problem = "'" + cmd + "' needs two numbers, got '" + w[i] + "' '" + w[i + 1] + "'";
        return false;
      }
      return true;
    };
    double x, y;
    if (cmd == "step") {
      if (!arity(0, 1)) return false;
      long long n = 1;
      if (w.size() == 2 && (!parseWhole(w[1], n) || n < 0)) {
        problem = "'step' needs a whole number of frames, got '" + w[1] + "'";
        return false;
      }
      console_.step(n);
    } else if (cmd == "press" || cmd == "release" || cmd == "tap") {
      if (!arity(2, 2) || !point(1, x, y)) return false;
      if (cmd != "release") console_.press(x, y);
      if (cmd != "press") console_.release(x, y);
    } else if (cmd == "create") {
      if (!arity(3, 3)) return false;
      if (!console_.knowsObject(w[1])) {
        problem = "unknown object '" + w[1] + "'";
        return false;
      }
      if (!point(2, x, y)) return false;
      console_.create(w[1], x, y);
    } else if (cmd == "set") {
      if (!arity(2, 2)) return false;
      if (!console_.knowsVariable(w[1])) {
        problem = "unknown variable '" + w[1] + "'";
        return false;
      }
      long long v;
      if (!parseWhole(w[2], v)) {
        problem = "'set' needs a whole number, got '" + w[2] + "'";
        return false;
      }
      console_.set(w[1], v);
    } else if (cmd == "room") {
      if (!arity(1, 1)) return false;
      if (!console_.knowsRoom(w[1])) {
        problem = "unknown room '" + w[1] + "'";
        return false;
      }
      console_.room(w[1]);
    } else if (cmd == "state") {
      if (!arity(0, 0)) return false;
      out_ << console_.state(recorder_.take()) << '\n';
      out_.flush();
    } else if (cmd == "screenshot") {
      if (!arity(1, 1)) return false;
#ifdef SKYSHOT_HAVE_SCREENSHOTS
      std::string error;
      if (!writeScreenshot(game_.picture(), w[1], error)) {
        problem = error;  // it names the path
        return false;
      }
#else
      problem = "screenshots need the desktop (SDL) build";
      return false;
#endif
    } else if (cmd == "quit") {
      if (!arity(0, 0)) return false;
      quit = true;
    } else {
      problem = "unknown command '" + cmd + "'";
      return false;
    }
    return true;
  }

 private:
  Recorder recorder_;
  FileIniStore store_;
  Game game_;
  Console console_;
  std::ostream& out_;
};

}  // namespace

int runSim(int argc, char** argv, std::istream& stdinStream, std::ostream& out, std::ostream& err) {
  Options o;
  bool help = false;
  bool version = false;
  std::string problem;
  if (!parseOptions(argc, argv, o, help, version, problem)) {
    err << "skyshot-sim: " << problem << "\n" << kUsage;
    return 2;
  }
  if (help) {
    out << kUsage;
    return 0;
  }
  if (version) {
    out << "skyshot-sim " SKYSHOT_VERSION "\n";
    return 0;
  }
  std::ifstream file;
  std::istream* in = &stdinStream;
  if (o.script != "-") {
    file.open(o.script);
    if (!file) {
      err << "skyshot-sim: cannot read script '" << o.script << "'\n";
      return 2;
    }
    in = &file;
  }
  Session session(o, out);
  if (!session.startFirstRoom(o.room)) {
    err << "skyshot-sim: unknown room '" << o.room << "'\n";
    return 2;
  }
  std::string line;
  for (long lineNo = 1; std::getline(*in, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    bool quit = false;
    if (!session.run(w, problem, quit)) {
      out.flush();
      err << "skyshot-sim: line " << lineNo << ": " << problem << "\n";
      return 2;
    }
    if (quit) break;
  }
  out.flush();
  return 0;
}

}  // namespace skyshot

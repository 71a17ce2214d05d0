// SPDX-License-Identifier: MIT
#include "driver.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "frontend/console.h"
#include "frontend/controls.h"
#include "frontend/key_help.h"
#include "frontend/signs.h"
#include "backends/file/file_ini_store.h"
#include "backends/file/replay_folder.h"
#include "frontend/best_runs.h"
#include "backends/headless/recorder.h"
#include "backends/file/save_dir.h"
#include "engine/stage.h"
#include "skyshot_version.h"
#include "script.h"
#include "verify.h"

#ifdef SKYSHOT_HAVE_SCREENSHOTS
#include "backends/sdl/screenshot.h"
#endif

namespace skyshot {

namespace {

// Runs the game without a window from a text script. runSim() parses the options, deals with help,
// version and replay checking, and otherwise builds a Session, which ties the recorder, game,
// console and controls together. It then reads the input line by line, splits each line into
// words, checks their shape and hands them to Session::run(). Pointer, key and pad commands go
// through the controls, while create, set and room go to the console. The first bad line ends the
// run with status 2, after the output of the earlier commands is flushed.
constexpr const char* kUsageHead =
    "usage: skyshot-sim [--save-dir DIR] [--seed N] [--room NAME] [--display-width W]\n"
    "                   [--script FILE] [--guard] [--help] [--version]\n"
    "       skyshot-sim --verify FILE\n"
    "\n"
    "Runs the game headless from commands, one per line (stdin unless --script):\n"
    "  step [N]            run N frames (default 1, at most 1000000)\n"
    "  press X Y           pointer press, delivered in the next frame\n"
    "  release X Y         pointer release, delivered in the next frame\n"
    "  tap X Y             press then release, both in the next frame\n"
    "  create OBJECT X Y   create an instance now\n"
    "  set NAME VALUE      set a game-wide variable\n"
    "  room NAME           switch to a room now\n"
    "  state               print the game as one line of JSON; its events are those\n"
    "                      since the last state, the newest 10000 to 20000 of them\n"
    "                      when there were more (\"events_dropped\" counts the rest)\n"
    "  screenshot PATH     write the last frame as a 960x540 PNG; an existing file\n"
    "                      at PATH is replaced only when it is a PNG\n"
    "  key NAME [down|up]  a key going down, up, or (no third word) down then up,\n"
    "                      delivered in the next frame; NAME is one of\n";
// Then the key names, the gamepad's, and the rest.
constexpr const char* kUsagePad =
    "  pad BUTTON [down|up]  a gamepad button, the same way; BUTTON is one of\n";
constexpr const char* kUsageTail =
    "  pad leftx V, pad lefty V\n"
    "                      the left stick's deflection, V from -1 to 1, held until changed\n"
    "  quit                exit at once\n"
    "Blank lines and lines starting with # are ignored. Numbers are decimal (no hex,\n"
    "exponents, NaN or infinities): coordinates up to 1e9 in size, set values whole\n"
    "up to 9007199254740991 in size; lines up to 65536 bytes. Bad input, an\n"
    "unreadable script and a failed write of standard output exit with status 2.\n"
    "\n"
    "options:\n"
    "  --save-dir DIR       progress file is DIR/scores.ini (default: the save folder)\n"
    "  --seed N             seed of the random source, 0 to 18446744073709551615 (default 1)\n"
    "  --room NAME          first room (default menu)\n"
    "  --display-width W    display width the game is told, 1 to 100000 (default 960)\n"
    "  --script FILE        read commands from FILE ('-' is stdin)\n"
    "  --guard              turn the double-tap guard on: a press that would reach a\n"
    "                      delayed or self-removing button already pending is not\n"
    "                      delivered (the desktop and browser games have it on)\n"
    "  --verify FILE        play the replay FILE again headless, as fast as it goes, and\n"
    "                      print one JSON line: verified, level, score, stars, frames,\n"
    "                      version (and recorded_score, recorded_stars, recorded_frames,\n"
    "                      first_difference_frame when it goes another way); exit 0 when\n"
    "                      it gives the score and stars it claims, 1 when it does not or\n"
    "                      was recorded by another version, 2 when FILE is no replay.\n"
    "                      Nothing is written anywhere\n"
    "  --help               this text\n"
    "  --version            the game's version\n"
    "\n"
    "The save folder is $XDG_DATA_HOME/Skyshot/skyshot when XDG_DATA_HOME is an\n"
    "absolute path, else $HOME/.local/share/Skyshot/skyshot when HOME is one; with\n"
    "neither, skyshot-sim exits with status 2 unless --save-dir is given.\n"
    "\n"
    "files:\n"
    "  DIR/replays/lvlN.replay  the best run of level N (more stars, then the higher\n"
    "                      score), recorded as it was played and kept as the level is\n"
    "                      judged; runs that set, create or room changed are not kept\n"
    "\n"
    "Keys and buttons do what they do in the game (key g turns the guard off or\n"
    "on; m, f1 and question change nothing here):\n";

// Words wrapped at 80 columns, each line indented to the command's text.
std::string wrapped(const std::string& words) {
  const std::string indent(22, ' ');
  std::string out, line = indent;
  size_t at = 0;
  while (at < words.size()) {
    size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    const std::string word = words.substr(at, end - at);
    // The extra 1 is the space that joins the word to the line. A line holding only the indent
    // skips the test, so a word longer than 58 characters gets a line of its own and runs past
    // column 80 instead of leaving an empty line before it.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > 80) {
      out += line + "\n";
      line = indent;
    }
    line += (line.size() > indent.size() ? " " : "") + word;
    // After the last word end is words.size(), so this steps past it and the loop stops.
    at = end + 1;
  }
  return out + line + "\n";
}

const std::string& usage() {
  static const std::string text = std::string(kUsageHead) + wrapped(keyNameList()) + kUsagePad +
                                  wrapped(padButtonNameList()) + kUsageTail +
                                  keyHelp(texts::KeyShells::Both);
  return text;
}

bool parseNumber(const std::string& s, double& out) {
  return sim::parseDecimal(s, out);
}

// A screenshot replaces only a file that is one: a regular file that starts
// as a PNG does. Anything else at the path is left alone.
bool mayWriteScreenshot(const std::string& path, std::string& problem) {
  struct stat st {};
  // lstat() looks at a link itself and not at its target, so a symbolic link fails the S_ISREG
  // test below and is refused even when it points at a PNG.
  if (::lstat(path.c_str(), &st) != 0) return true;  // nothing there yet
  bool png = false;
  if (S_ISREG(st.st_mode)) {
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    // A file shorter than 8 bytes fails the read, so an empty file is not taken for a PNG either.
    png = in.read(head, sizeof head) && std::string_view(head, 8) == "\x89PNG\r\n\x1a\n";
  }
  if (!png) problem = "screenshot " + sim::quote(path) + " would replace a file that is not a PNG";
  return png;
}

// What one run is asked to do. The initialisers are the defaults, so parseOptions() touches only
// what was given. saveDir is unset when there is no default folder; runSim() turns that into an
// error only once it knows that a Session is needed.
struct Options {
  std::optional<std::string> saveDir = defaultSaveDir();
  std::uint64_t seed = 1;
  std::string room = "menu";
  int displayWidth = kRoomWidth;
  std::string script = "-";
  bool guard = false;  // the double-tap guard, off unless asked for
  std::string verify;  // a replay to check instead of running a script
};

// Parses the command line; false (with a message) on a bad option.
bool parseOptions(int argc, char** argv, Options& o, bool& help, bool& version,
                  std::string& problem) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Help and version end the parsing: a bad option before them is still reported, one after them
    // is never seen.
    if (arg == "--help") {
      help = true;
      return true;
    }
    if (arg == "--version") {
      version = true;
      return true;
    }
    if (arg == "--guard") {
      o.guard = true;
      continue;
    }
    // Takes the next word as it is, even one starting with "--", and moves i past it so that the
    // loop does not read it as an option. On failure the message is already in problem, and
    // callers just return false.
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
      if (!value(v)) return false;
      o.saveDir = v;
      if (v.empty()) {
        problem = "--save-dir needs a directory";
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      if (!sim::parseSeed(v, o.seed)) {
        problem = "--seed needs a whole number from 0 to " + std::to_string(sim::kMaxSeed) +
                  ", got " + sim::quote(v);
        return false;
      }
    } else if (arg == "--room") {
      if (!value(o.room)) return false;
    } else if (arg == "--display-width") {
      long long n;
      if (!value(v)) return false;
      if (!sim::parseWhole(v, 1, sim::kMaxDisplayWidth, n)) {
        problem = "--display-width needs a whole number from 1 to " +
                  std::to_string(sim::kMaxDisplayWidth) + ", got " + sim::quote(v);
        return false;
      }
      // parseWhole() has held n to the range from 1 to kMaxDisplayWidth, 100000 by the usage text,
      // so narrowing to int keeps the value.
      o.displayWidth = static_cast<int>(n);
    } else if (arg == "--script") {
      if (!value(o.script)) return false;
    } else if (arg == "--verify") {
      if (!value(o.verify)) return false;
    } else {
      // Options are compared as whole words, so a value joined with '=' ends up here too:
      // "--seed=7" is unknown, "--seed 7" is not.
      problem = "unknown option " + sim::quote(arg);
      return false;
    }
  }
  return true;
}

// One scripted run: it owns the game and what surrounds it, and turns the words of a command into
// calls on them. Call startFirstRoom() once before run(). The streams given to the constructor are
// kept by reference and must outlive the session.
class Session {
 public:
  Session(const Options& o, std::ostream& out, std::ostream& err)
      : recorder_(o.displayWidth),
        game_(recorder_.platform(store_, o.saveDir.value_or("")), o.seed),
        console_(game_),
        controls_(game_),
        replays_(o.saveDir.value_or("")),
        bestRuns_(replays_, [&err](const std::string& notice) { err << "skyshot-sim: " << notice << "\n"; }),
        signs_(false),
        out_(out) {
    // The clock needs game_, which is built after recorder_, so it is set here and not in the
    // recorder's constructor. The lambda holds this, so the session must stay where it was built.
    recorder_.setClock([this] { return game_.world().frame(); });
    controls_.guard().setOn(o.guard);
    bestRuns_.keepFrom(game_);
  }

  bool startFirstRoom(const std::string& room) { return game_.start(room); }

  // Runs one command; false with a message on bad input; sets quit on `quit`.
  bool run(const std::vector<std::string>& w, std::string& problem, bool& quit) {
    // runSim() skips lines without words, so w[0] exists.
    const std::string& cmd = w[0];
    // Counts the arguments without the command itself. For "tap 10" the count is 1, so arity(2, 2)
    // fails with "'tap' takes 2 arguments, got 1".
    auto arity = [&](size_t lo, size_t hi) {
      if (w.size() - 1 < lo || w.size() - 1 > hi) {
        problem = "'" + cmd + "' takes " +
                  (lo == hi ? std::to_string(lo) : std::to_string(lo) + " or " + std::to_string(hi)) +
                  " argument" + (lo == hi && hi == 1 ? "" : "s") + ", got " + std::to_string(w.size() - 1);
        return false;
      }
      return true;
    };
    // Reads w[i] and w[i + 1] without a bounds check, so arity() must have passed first; the
    // callers keep that order.
    auto point = [&](size_t i, double& x, double& y) {
      if (!parseNumber(w[i], x) || !parseNumber(w[i + 1], y)) {
        problem = "'" + cmd + "' needs two numbers, got " + sim::quote(w[i]) + " " +
                  sim::quote(w[i + 1]);
        return false;
      }
      return true;
    };
    double x, y;
    if (cmd == "step") {
      if (!arity(0, 1)) return false;
      long long n = 1;
      // With no number the parse is skipped and n stays 1. "step 0" is accepted.
      if (w.size() == 2 && !sim::parseWhole(w[1], 0, sim::kMaxStep, n)) {
        problem = "'step' needs a whole number of frames from 0 to " +
                  std::to_string(sim::kMaxStep) + ", got " + sim::quote(w[1]);
        return false;
      }
      console_.step(n, &controls_);  // the aim moves in every frame, before its input
      signs_.update(game_, {}, 0);   // they remember the best to beat as the level runs
    } else if (cmd == "press" || cmd == "release" || cmd == "tap") {
      if (!arity(2, 2) || !point(1, x, y)) return false;
      controls_.pointerSeen();
      // Written as exclusions so that tap passes both tests: it presses and then releases at the
      // same point.
      if (cmd != "release") controls_.guard().press(x, y);
      if (cmd != "press") controls_.guard().release(x, y);
    } else if (cmd == "create") {
      if (!arity(3, 3)) return false;
      // The name is checked before the coordinates, so a line with both wrong reports the unknown
      // object.
      if (!console_.knowsObject(w[1])) {
        problem = "unknown object " + sim::quote(w[1]);
        return false;
      }
      if (!point(2, x, y)) return false;
      console_.create(w[1], x, y);
    } else if (cmd == "set") {
      if (!arity(2, 2)) return false;
      if (!console_.knowsVariable(w[1])) {
        problem = "unknown variable " + sim::quote(w[1]);
        return false;
      }
      long long v;
      if (!sim::parseWhole(w[2], -sim::kMaxValue, sim::kMaxValue, v)) {
        problem = "'set' needs a whole number, got " + sim::quote(w[2]);
        return false;
      }
      console_.set(w[1], v);
    } else if (cmd == "room") {
      if (!arity(1, 1)) return false;
      if (!console_.knowsRoom(w[1])) {
        problem = "unknown room " + sim::quote(w[1]);
        return false;
      }
      console_.room(w[1]);
    } else if (cmd == "key" || cmd == "pad") {
      if (!arity(1, 2)) return false;
      // Down, up, or both; false for another word.
      auto edges = [&](bool& down, bool& up) {
        // With no third word both edges are wanted, as in "key g". With one, the flags are set
        // again from that word, and a word that is neither leaves both false, which is the error
        // case. w[2] is read for the message only then, so it exists.
        down = up = w.size() == 2;
        if (w.size() == 3) {
          down = w[2] == "down";
          up = w[2] == "up";
        }
        if (!down && !up) problem = "'" + cmd + "' needs 'down' or 'up', got " + sim::quote(w[2]);
        return down || up;
      };
      bool down = false, up = false;
      if (cmd == "key") {
        const std::optional<Key> k = keyNamed(w[1]);
        if (!k) {
          problem = "unknown key " + sim::quote(w[1]);
          return false;
        }
        if (!edges(down, up)) return false;
        // The guard flips on the way down only: "key g" flips it once and "key g up" leaves it
        // alone. The key still goes on to the controls below.
        if (down && *k == Key::G) controls_.guard().setOn(!controls_.guard().on());
        if (down) controls_.key(*k, true);
        if (up) controls_.key(*k, false);
      } else if (const std::optional<PadAxis> axis = padAxisNamed(w[1])) {
        double v = 0;
        // arity() let "pad leftx" through, because for a button the third word is optional. For a
        // stick it is not, so the length is tested again, and first, before w[2] is read.
        if (w.size() != 3 || !parseNumber(w[2], v) || v < -1 || v > 1) {
          problem = "'pad " + w[1] + "' needs a number from -1 to 1" +
                    (w.size() == 3 ? ", got " + sim::quote(w[2]) : std::string());
          return false;
        }
        controls_.stick(*axis, v);
      } else {
        const std::optional<PadButton> b = padButtonNamed(w[1]);
        if (!b) {
          problem = "unknown gamepad button " + sim::quote(w[1]);
          return false;
        }
        if (!edges(down, up)) return false;
        if (down) controls_.pad(*b, true);
        if (up) controls_.pad(*b, false);
      }
    } else if (cmd == "state") {
      if (!arity(0, 0)) return false;
      // Read in a statement of its own, because C++ does not fix the order in which a call's
      // arguments are evaluated, and the count has to belong to the events that take() hands over.
      const uint64_t dropped = recorder_.dropped();
      out_ << console_.state(controls_.aim(), recorder_.take(), dropped) << '\n';
      // Flushed at once, so that a program at the other end of a pipe can read this answer before
      // it sends its next command.
      out_.flush();
    } else if (cmd == "screenshot") {
      if (!arity(1, 1)) return false;
#ifdef SKYSHOT_HAVE_SCREENSHOTS
      std::string error;
      // Asked before anything is drawn or written; on refusal it has already put the reason in
      // problem.
      if (!mayWriteScreenshot(w[1], problem)) return false;
      signs_.update(game_, {}, 0);  // the picture as a player sees it, signs and all
      if (!writeScreenshot(game_.picture(), w[1], error, signs_.overlay())) {
        problem = error;  // it names the path
        return false;
      }
#else
      // Without the SDL build a well-formed screenshot command is still an error, so the script
      // stops here with status 2.
      problem = "screenshots need the desktop (SDL) build";
      return false;
#endif
    } else if (cmd == "quit") {
      if (!arity(0, 0)) return false;
      // Only raises the flag. runSim() leaves its loop after checking the output, and so still
      // does its final flush.
      quit = true;
    } else {
      problem = "unknown command " + sim::quote(cmd);
      return false;
    }
    return true;
  }

 private:
  // Members are built in the order declared here, whatever the initialiser list says. recorder_
  // and store_ come before game_, whose platform is made from them; console_ and controls_ follow
  // because they are built on game_; replays_ comes before bestRuns_. Destruction runs the other
  // way, so game_ goes before the store and the recorder. Keep this order when adding members.
  Recorder recorder_;
  FileIniStore store_;
  Game game_;
  Console console_;
  Controls controls_;
  ReplayFolder replays_;
  BestRuns bestRuns_;
  Signs signs_;  // what the screenshots show over the picture
  std::ostream& out_;
};

}  // namespace

// Returns the exit status of the process. The order of the early returns matters: help, version
// and verify come before the save folder test, so they work where no folder can be found.
int runSim(int argc, char** argv, std::istream& stdinStream, std::ostream& out, std::ostream& err) {
  Options o;
  bool help = false;
  bool version = false;
  std::string problem;
  if (!parseOptions(argc, argv, o, help, version, problem)) {
    err << "skyshot-sim: " << problem << "\n" << usage();
    return 2;
  }
  if (help) {
    out << usage();
    return 0;
  }
  if (version) {
    out << "skyshot-sim " SKYSHOT_VERSION "\n";
    return 0;
  }
  // The replay check decides the exit status itself, and no Session is built for it.
  if (!o.verify.empty()) return verifyReplayFile(o.verify, out, err);
  if (!o.saveDir) {
    err << "skyshot-sim: no save folder (" << kNoSaveDirReason
        << "); give one with --save-dir DIR\n";
    return 2;
  }
  std::ifstream file;
  std::istream* in = &stdinStream;
  const std::string source = o.script == "-" ? "standard input" : "script " + sim::quote(o.script);
  // Filled by stat() for a named script, otherwise by fstat() on descriptor 0. The latter asks
  // about the standard input of the process, whichever stream was passed as stdinStream.
  struct stat st {};
  if (o.script != "-") {
    // Directories are tested for separately because opening one for reading can succeed on POSIX
    // systems and fail only at the first read.
    if (::stat(o.script.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      err << "skyshot-sim: cannot read " << source << ": it is a directory\n";
      return 2;
    }
    file.open(o.script, std::ios::binary);
    if (!file) {
      err << "skyshot-sim: cannot read " << source << "\n";
      return 2;
    }
    in = &file;
  } else if (::fstat(0, &st) == 0 && S_ISDIR(st.st_mode)) {
    err << "skyshot-sim: cannot read " << source << ": it is a directory\n";
    return 2;
  }
  Session session(o, out, err);
  if (!session.startFirstRoom(o.room)) {
    err << "skyshot-sim: unknown room " << sim::quote(o.room) << "\n";
    return 2;
  }
  const auto outputFailed = [&] {
    err << "skyshot-sim: cannot write standard output\n";
    return 2;
  };
  sim::LineReader reader(*in);
  std::string line;
  long lineNo = 0;
  while (reader.next(line)) {
    // Counted before blank lines are skipped, so that the number in a message is the line's place
    // in the script.
    ++lineNo;
    const std::vector<std::string> w = sim::splitWords(line);
    if (w.empty()) continue;
    bool quit = false;
    // The shape is checked first, and run() is not called when it fails. Either one leaves its
    // reason in problem.
    if (!sim::checkShape(w, problem) || !session.run(w, problem, quit)) {
      // Brings out what earlier commands printed before the error line appears.
      out.flush();
      err << "skyshot-sim: line " << lineNo << ": " << problem << "\n";
      return 2;
    }
    // Tested after each command, so a long script stops soon after its output breaks instead of
    // playing on for nobody.
    if (!out) return outputFailed();
    if (quit) break;
  }
  if (!reader.problem().empty()) {
    err << "skyshot-sim: line " << lineNo + 1 << ": cannot read " << source << " ("
        << reader.problem() << ")\n";
    return 2;
  }
  // Buffered text may fail only when it is pushed out, so the stream is flushed and tested once
  // more before success is reported.
  out.flush();
  if (!out) return outputFailed();
  return 0;
}

}  // namespace skyshot

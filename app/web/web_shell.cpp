#include "web_shell.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "frontend/state_json.h"
#include "backends/web/canvas_painter.h"
#include "frontend/frame_step.h"
#include "backends/web/local_storage_store.h"
#include "backends/web/web_host.h"
#include "backends/web/web_services.h"
#include "engine/manifest.h"
#include "engine/world.h"

namespace skyshot {
namespace {

// The progress file is the localStorage item "skyshot/scores.ini".
constexpr const char* kSaveDir = "skyshot";

// How long the frames took, for the page's benchmark.
struct Timings {
  static constexpr size_t kKept = 1024;  // the latest ticks' times, for percentiles
  uint64_t ticks = 0;                    // animation frames that ran at least one game frame
  uint64_t frames = 0;                   // game frames run
  uint64_t paints = 0;
  double logicMs = 0, paintMs = 0;        // sums
  double maxLogicMs = 0, maxPaintMs = 0;  // worst single tick
  std::vector<double> tickMs;             // logic + paint of a tick, the latest kKept

  void addTick(double ms) {
    if (tickMs.size() < kKept)
      tickMs.push_back(ms);
    else
      tickMs[ticks % kKept] = ms;
  }
  /// The q-quantile (0..1) of the kept tick times.
  double quantile(double q) const {
    if (tickMs.empty()) return 0;
    std::vector<double> sorted = tickMs;
    std::sort(sorted.begin(), sorted.end());
    const auto i = static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
  }
};

class WebShell {
 public:
  explicit WebShell(uint64_t seed)
      : audio_(events_),
        ads_(events_),
        browser_(events_),
        haptics_(events_),
        painter_(Manifest::builtIn()) {
    const Platform platform{.audio = &audio_, .ads = &ads_, .browser = &browser_,
                            .haptics = &haptics_, .display = &display_, .store = &store_,
                            .trace = &events_, .saveDir = kSaveDir};
    game_ = std::make_unique<Game>(platform, seed);
    events_.setClock([this] { return game_->world().frame(); });
  }

  /// Starts the first room, shows its first picture under the start veil and
  /// hands the loop to the browser.
  bool start() {
    if (!game_->start("menu") && !game_->start("lvl1")) {
      std::fprintf(stderr, "skyshot: the game has neither a room 'menu' nor a room 'lvl1'\n");
      return false;
    }
    game_->frame();  // the first picture, shown at once
    paint();
    webhost::showVeil(true);
    emscripten_set_visibilitychange_callback(this, false, &WebShell::onVisibility);
    emscripten_request_animation_frame_loop(&WebShell::onAnimationFrame, this);
    return true;
  }

  void pointer(bool down, double cx, double cy) {
    if (veiled_ || hidden_) return;  // the page's veil takes that tap
    double x = 0, y = 0;
    if (!toRoom(painter_.box(), cx, cy, x, y)) return;
    if (down)
      game_->press(x, y);
    else
      game_->release(x, y);
  }

  void resume() {
    if (hidden_) return;
    veiled_ = false;
    step_.reset();
    dirty_ = true;
  }

  void invalidate() { dirty_ = true; }

  const std::string& state() {
    text_ = stateJson(game_->world(), events_.take());
    return text_;
  }

  const std::string& stats() {
    const Timings& t = timings_;
    char buf[400];
    std::snprintf(
        buf, sizeof buf,
        "{\"ticks\": %llu, \"frames\": %llu, \"paints\": %llu, \"logicMs\": %.4f, "
        "\"paintMs\": %.4f, \"maxLogicMs\": %.4f, \"maxPaintMs\": %.4f, "
        "\"tickP50Ms\": %.4f, \"tickP95Ms\": %.4f, \"commands\": %zu}",
        static_cast<unsigned long long>(t.ticks), static_cast<unsigned long long>(t.frames),
        static_cast<unsigned long long>(t.paints), t.logicMs, t.paintMs, t.maxLogicMs, t.maxPaintMs,
        t.quantile(0.5), t.quantile(0.95), game_->picture().commands().size());
    text_ = buf;
    return text_;
  }
  void resetStats() { timings_ = {}; }

  World& world() { return game_->world(); }

 private:
  static EM_BOOL onAnimationFrame(double nowMs, void* user) {
    static_cast<WebShell*>(user)->tick(nowMs);
    return EM_TRUE;
  }

  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebShell*>(user)->visibility(e->hidden != 0);
    return EM_FALSE;
  }

  void visibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    step_.reset();
    if (!hidden && !veiled_) {  // back: wait for the tap that resumes
      veiled_ = true;
      webhost::showVeil(false);
      dirty_ = true;
    }
  }

  void tick(double nowMs) {
    int frames = 0;
    if (hidden_ || veiled_)
      step_.reset();
    else
      frames = step_.advance(nowMs);
    double logicMs = 0;
    if (frames > 0) {
      const double t0 = emscripten_get_now();
      for (int i = 0; i < frames; ++i) game_->frame();
      logicMs = emscripten_get_now() - t0;
      timings_.frames += static_cast<uint64_t>(frames);
      timings_.logicMs += logicMs;
      timings_.maxLogicMs = std::max(timings_.maxLogicMs, logicMs);
      dirty_ = true;
    }
    const double paintMs = dirty_ && !hidden_ ? paint() : 0;
    if (frames > 0) {
      timings_.addTick(logicMs + paintMs);
      timings_.ticks += 1;
    }
  }

  /// Paints the last picture; returns the milliseconds it took.
  double paint() {
    const double t0 = emscripten_get_now();
    painter_.paint(game_->picture(), ads_);  // art still loading invalidates again when it lands
    const double ms = emscripten_get_now() - t0;
    timings_.paints += 1;
    timings_.paintMs += ms;
    timings_.maxPaintMs = std::max(timings_.maxPaintMs, ms);
    dirty_ = false;
    return ms;
  }

  WebEvents events_;
  WebAudio audio_;
  WebAds ads_;
  WebBrowser browser_;
  WebHaptics haptics_;
  WebDisplay display_;
  LocalStorageIniStore store_;
  CanvasPainter painter_;
  std::unique_ptr<Game> game_;
  FrameStep step_;
  Timings timings_;
  std::string text_;    // what the last state or stats call returned
  bool veiled_ = true;  // the start veil is up until the first tap
  bool hidden_ = false;
  bool dirty_ = true;
};

WebShell* shell = nullptr;

}  // namespace

void runWeb(uint64_t seed) {
  static std::unique_ptr<WebShell> owner;  // lives as long as the page
  owner = std::make_unique<WebShell>(seed);
  shell = owner.get();
  if (!shell->start()) {
    shell = nullptr;
    EM_ASM({ Module.host.fail("The game could not start."); });
  }
}

}  // namespace skyshot

using skyshot::shell;

extern "C" {

EMSCRIPTEN_KEEPALIVE void skyshot_pointer(int down, double x, double y) {
  if (shell) shell->pointer(down != 0, x, y);
}

EMSCRIPTEN_KEEPALIVE void skyshot_resume() {
  if (shell) shell->resume();
}

EMSCRIPTEN_KEEPALIVE void skyshot_invalidate() {
  if (shell) shell->invalidate();
}

EMSCRIPTEN_KEEPALIVE const char* skyshot_state() {
  return shell ? shell->state().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE const char* skyshot_stats() {
  return shell ? shell->stats().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE void skyshot_stats_reset() {
  if (shell) shell->resetStats();
}

/// Sets a game-wide variable, as the sim's `set` does. 0 for an unknown name.
EMSCRIPTEN_KEEPALIVE int skyshot_debug_set(const char* name, double value) {
  if (!shell) return 0;
  skyshot::Number* var = shell->world().g().find(name);
  if (!var) return 0;
  *var = static_cast<skyshot::Number>(value);
  return 1;
}

/// Creates an instance now, as the sim's `create` does. 0 for an unknown object.
EMSCRIPTEN_KEEPALIVE int skyshot_debug_create(const char* object, double x, double y) {
  if (!shell) return 0;
  skyshot::World& w = shell->world();
  const skyshot::Kind* kind = w.registry().find(object);
  if (!kind) return 0;
  w.create(*kind, x, y);
  shell->invalidate();
  return 1;
}

/// Switches to a room now, as the sim's `room` does. 0 for an unknown room.
EMSCRIPTEN_KEEPALIVE int skyshot_debug_room(const char* name) {
  if (!shell) return 0;
  skyshot::World& w = shell->world();
  if (!w.rooms().find(name)) return 0;
  w.startRoom(name);
  shell->invalidate();
  return 1;
}

}  // extern "C"

// SPDX-License-Identifier: MIT
// Smooth motion, shown: level 1 in play through the session as the desktop
// and the browser drive it, on a fake display clock of 60 Hz and of 144 Hz.
// For every presented frame it prints where one bird is drawn; between game
// frames (30 a second) the bird moves on at every display frame, and with the
// level paused nothing is presented at all.
//
//   skyshot_motion [FRAMES_SHOWN]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backends/memory_ini_store.h"
#include "engine/letterbox.h"
#include "engine/manifest.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "frontend/session.h"
#include "game/game.h"
#include "game/level/level_start.h"

namespace skyshot {
namespace {

struct Display {
  NullServices null;
  MemoryIniStore store;
  Game game{Platform{.audio = &null, .ads = &null, .browser = &null, .haptics = &null,
                     .display = &null, .store = &store, .trace = &null, .saveDir = "/save"},
            1};
  Session session{game};
  double hz;
  double now = 100;
  int presented = 0;

  explicit Display(double rate) : hz(rate) {}

  /// One display frame: the session runs what is due; true when it was presented.
  bool tick() {
    now += 1 / hz;
    session.advance(now);
    if (!session.needsPaint()) return false;
    session.painted();
    ++presented;
    return true;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
  }
  void tap(double x, double y) {
    session.pointerDown(x, y);
    session.pointerUp(x, y);
  }
};

// The drawn x of the first bird in the picture with this serial (0: any bird).
const DrawCmd* bird(const DrawList& picture, uint64_t id) {
  const Manifest& manifest = Manifest::builtIn();
  for (const DrawCmd& c : picture.commands()) {
    if (c.kind != DrawCmd::Kind::Sprite || c.id == 0) continue;
    if (id != 0 ? c.id == id : manifest.name(c.sprite).starts_with("o_bird")) return &c;
  }
  return nullptr;
}

int trace(double hz, int shown) {
  Display d(hz);
  std::string error;
  if (!d.session.start(error) || !d.game.start("lvl1")) {
    std::fprintf(stderr, "skyshot_motion: cannot start level 1 %s\n", error.c_str());
    return 1;
  }
  d.session.setView(fitRoom(960, 540));
  d.ticks(static_cast<int>(7 * hz));  // the loading screen
  d.tap(kStartButtonX, kStartButtonY);
  uint64_t id = 0;
  for (int i = 0; i < 20 * hz && id == 0; ++i) {  // until a bird flies
    d.tick();
    if (const DrawCmd* b = bird(d.session.picture(), 0)) id = b->id;
  }
  if (id == 0) {
    std::fprintf(stderr, "skyshot_motion: no bird came\n");
    return 1;
  }
  // From its second game frame on, when it has a place to come from.
  const uint64_t seen = d.game.world().frame();
  while (d.game.world().frame() < seen + 1) d.tick();
  std::printf("%.0f Hz: bird #%llu, drawn x per presented frame\n", hz,
              static_cast<unsigned long long>(id));
  double lastX = 0;
  int still = 0;
  for (int n = 0; n < shown;) {
    if (!d.tick()) continue;
    const DrawCmd* b = bird(d.session.picture(), id);
    if (!b) break;
    const double gameX = bird(d.game.picture(), id)->x;
    std::printf("  %3d  x %8.2f  (game frame %llu at x %7.2f)\n", n, b->x,
                static_cast<unsigned long long>(d.game.world().frame()), gameX);
    if (n > 0 && b->x == lastX) ++still;
    lastX = b->x;
    ++n;
  }
  std::printf("  presented frames where the bird stood still: %d\n", still);
  d.session.pauseKey();
  d.ticks(static_cast<int>(hz));  // the pause overlay comes up
  const int before = d.presented;
  d.ticks(static_cast<int>(10 * hz));
  std::printf("  paused: %d frames presented in 10 s\n\n", d.presented - before);
  return 0;
}

}  // namespace
}  // namespace skyshot

int main(int argc, char** argv) {
  const int shown = argc > 1 ? std::atoi(argv[1]) : 16;
  return skyshot::trace(60, shown) | skyshot::trace(144, shown);
}

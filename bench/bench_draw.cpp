// SPDX-License-Identifier: MIT
// Painting a frame with the SDL painter on the software renderer: a busy level
// frame (background, 40 flyers, pickups, HUD, pause button and a streak
// banner), at the room's size and at twice it; and the cold start (art loaded,
// first frame rasterised), which bounds the desktop's time to its first frame.
#if __has_include(<SDL.h>)

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "game/flyers/flyer_table.h"
#include "engine/manifest.h"
#include "backends/sdl/assets.h"
#include "backends/sdl/painter.h"
#include "backends/sdl/screenshot.h"

namespace skyshot {
namespace {

// The index of a sprite of the game's manifest.
SpriteId id(std::string_view object) {
  return Manifest::builtIn().idOf(object);
}

// A level in full swing: 40 flyers in the flight band, flashes and popups,
// crates, the HUD and a banner.
DrawList busyFrame(int frame) {
  static const SpriteId background = id("bg_lvl1"), shoot = id("o_shoot"), points = id("o_50"),
                        crate = id("o_am"), pause = id("o_pause");
  static const auto flyers = [] {
    std::vector<SpriteId> ids;
    for (const FlyerKind& k : kFlyers) ids.push_back(id(k.object));
    return ids;
  }();
  DrawList list;
  list.setBackground(background);
  for (int i = 0; i < 40; ++i) {
    const double x = (i * 97 + frame * 7) % 1000 - 20;
    const double y = 150 + (i * 37) % 280;
    list.sprite(flyers[static_cast<size_t>(i) % flyers.size()], x, y, 1, kWhite, frame / 3 + i);
  }
  list.sprite(shoot, 300, 250, 1, {255, 128, 0}, frame % 10);
  list.sprite(points, 330, 220, 1, kWhite, 0);
  list.sprite(crate, 600, 200 + frame % 50, 1, kWhite, 0);
  list.sprite(pause, 896, 64, 1, kWhite, 0);
  list.text("Timer", std::to_string(30 - frame / 30 % 30), 445, 25, {255, 0, 0}, 1);
  list.text("BadaBoom", std::to_string(1200 + frame / 10), 15, 15, kWhite, 1);
  list.text("AMMO", std::to_string(40 - frame / 20 % 40), 145, 445, kWhite, 1);
  list.text("AMMO", "Triple Kill", 480, 270, {255, 255, 0}, 1);
  return list;
}

bool loadCanvas(SoftwareCanvas& canvas, benchmark::State& state) {
  PainterAssets assets;
  std::string error;
  if (!loadAssets(assetDirectory(), assets, error) || !canvas.load(std::move(assets), error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

void BM_DrawBusyLevelFrame(benchmark::State& state) {
  SoftwareCanvas canvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!loadCanvas(canvas, state)) return;
  // A second of play first, so that the sprites and the numbers are cached,
  // as they are after the first second of a level.
  for (int f = 0; f < 30; ++f) canvas.paint(busyFrame(f));
  int frame = 30;
  for (auto _ : state) {
    canvas.paint(busyFrame(frame++ % 90));
    benchmark::DoNotOptimize(canvas.pixel(480, 270));
  }
  state.counters["sprites_cached"] = static_cast<double>(canvas.painter().cachedSprites());
}
BENCHMARK(BM_DrawBusyLevelFrame)
    ->Args({960, 540})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

void BM_ColdFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    SoftwareCanvas canvas;
    if (!loadCanvas(canvas, state)) return;
    DrawList menu;
    menu.setBackground(id("bg_menu"));
    menu.sprite(id("o_menu_logo"), 480, 180, 1, kWhite, 0);
    menu.sprite(id("o_play_btn"), 500, 450, 1, kWhite, 0);
    menu.sprite(id("o_about_btn"), 900, 480, 1, kWhite, 0);
    canvas.paint(menu);
    benchmark::DoNotOptimize(canvas.pixel(480, 270));
  }
}
BENCHMARK(BM_ColdFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WriteScreenshot(benchmark::State& state) {
  SoftwareCanvas canvas;
  if (!loadCanvas(canvas, state)) return;
  canvas.paint(busyFrame(0));
  const std::string path = "/tmp/skyshot_bench_screenshot.png";
  std::string error;
  for (auto _ : state) {
    if (!canvas.savePng(path, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skyshot

#endif  // __has_include(<SDL.h>)

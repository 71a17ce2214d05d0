// SPDX-License-Identifier: MIT
// A level in play for the flyer, spawner, pickup and banner tests: the whole
// game on the headless backend, with the room thawed as the start button does.
#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "game/flyers/banners.h"
#include "game/flyers/pickups.h"
#include "game/flyers/spawners.h"
#include "game_fixture.h"
#include "by_name.h"

namespace skyshot::test {

class FlyerScene : public GameFixture {
 protected:
  /// Starts a level room and skips its loading: thaw all, as the start button
  /// does, and the start pieces go so that a tap in mid-screen is only a shot.
  void play(std::string_view room = "lvl1") {
    start(room);
    w().thawAll();
    for (std::string_view piece : {"o_btn_start", "o_mini_taimer", "o_MRect"}) named::removeAll(w(), piece);
  }

  /// As play(), then the room's spawners, pickups and banners go too: the sky
  /// holds only what the test creates.
  void playEmpty(std::string_view room = "lvl1") {
    play(room);
    for (const SpawnerKind& s : kSpawners) named::removeAll(w(), s.object);
    for (const BannerKind& b : bannerKinds()) named::removeAll(w(), b.object);
    for (const PickupKind& p : pickupKinds()) named::removeAll(w(), p.object);
    named::removeAll(w(), kCrateSpawner);
  }

  /// Creates an instance now, between frames, and returns its handle.
  Handle make(std::string_view object, double x, double y) {
    return named::create(w(), object, x, y).handle();
  }
  const Instance* get(Handle h) const { return w().get(h); }

  /// One of the instance's own variables by name (as the sim prints them); NaN when it has none.
  static double var(const Instance& in, std::string_view name) {
    struct Sink final : VarSink {
      std::string_view want;
      double value = std::numeric_limits<double>::quiet_NaN();
      void add(std::string_view n, double v) override {
        if (n == want) value = v;
      }
    } sink;
    sink.want = name;
    in.vars(sink);
    return sink.value;
  }
  int liveInstances() const {
    int n = 0;
    w().forEachInstance([&](const Instance&) { ++n; });
    return n;
  }
  int haptics(int effect) const {
    int n = 0;
    for (const Event& e : events(Event::Kind::Haptic)) n += e.id == effect;
    return n;
  }
  const Stage& w() const { return game_.world(); }
  using GameFixture::w;
};

}  // namespace skyshot::test

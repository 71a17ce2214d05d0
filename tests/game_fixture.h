// SPDX-License-Identifier: MIT
// A whole game on the headless backend with the progress file in memory, and
// the few helpers the scenario tests share.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/variables.h"
#include "game/game.h"
#include "game/game_access.h"
#include "game/level/level_start.h"
#include "backends/headless/recorder.h"
#include "backends/memory_ini_store.h"
#include "engine/stage.h"
#include "by_name.h"

namespace skyshot::test {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() : game_(recorder_.platform(store_, "/save"), 1) {
    recorder_.setClock([this] { return game_.world().frame(); });
  }

  Stage& w() { return GameAccess::world(game_); }
  Globals& g() { return w().g(); }
  Game& game() { return game_; }
  MemoryIniStore& store() { return store_; }
  Recorder& recorder() { return recorder_; }

  void start(std::string_view room) { ASSERT_TRUE(game_.start(room)) << room; }
  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) game_.frame();
  }
  /// A press and a release at one point, delivered in the next frame, which runs.
  void tap(double x, double y) {
    game_.press(x, y);
    game_.release(x, y);
    game_.frame();
  }
  /// The first live instance of the object (active or frozen), or nullptr.
  const Instance* find(std::string_view object) const {
    const Instance* found = nullptr;
    game_.world().forEachInstance([&](const Instance& in) {
      if (!found && in.object() == object) found = &in;
    });
    return found;
  }
  /// Every live instance of the object, in creation order.
  std::vector<const Instance*> all(std::string_view object) const {
    std::vector<const Instance*> out;
    game_.world().forEachInstance([&](const Instance& in) {
      if (in.object() == object) out.push_back(&in);
    });
    return out;
  }
  /// Level 1 in play, past its loading and its start button.
  void playLevel() {
    start("lvl1");
    steps(180);
    tap(kStartButtonX, kStartButtonY);
    steps(40);
    ASSERT_EQ(g()[var::SHOOTER], 20);
  }
  /// Taps at the first active instance of the object, as a player would.
  void tapOn(std::string_view object) {
    const Instance* in = named::firstActive(game_.world(), object);
    ASSERT_NE(in, nullptr) << object << " in " << game_.world().roomName();
    tap(in->x, in->y);
  }
  /// Runs frames until done() holds: the frames it took, or -1 after limit.
  int stepsUntil(const std::function<bool()>& done, int limit) {
    for (int n = 1; n <= limit; ++n) {
      steps(1);
      if (done()) return n;
    }
    return -1;
  }
  bool inRoom(std::string_view room) const { return game_.world().roomName() == room; }
  int count(std::string_view object) const { return named::count(game_.world(), object); }
  int activeCount(std::string_view object) const {
    int n = 0;
    game_.world().forEachInstance([&](const Instance& in) {
      if (in.object() == object && in.active()) ++n;
    });
    return n;
  }
  /// Events of one kind recorded so far.
  std::vector<Event> events(Event::Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : recorder_.events())
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  /// The texts the last frame drew, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const DrawCmd& c : game_.picture().commands())
      if (c.kind == DrawCmd::Kind::Text) out.emplace_back(c.text(game_.picture()));
    return out;
  }

  /// What a draw command names: the object of a sprite, the font of a text.
  std::string_view drawnName(const DrawCmd& c) const {
    if (c.kind == DrawCmd::Kind::Text) return c.font(game_.picture());
    return game_.world().registry().manifest()->name(c.sprite);
  }

  Recorder recorder_;
  MemoryIniStore store_;
  Game game_;
};

}  // namespace skyshot::test

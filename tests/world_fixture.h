// SPDX-License-Identifier: MIT
// A world built from a handful of test objects, for the runtime model's own
// tests: each test registers the kinds it needs and starts a room.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/recorder.h"
#include "backends/memory_ini_store.h"
#include "game/progress/progress_store.h"
#include "game/assemble.h"
#include "game/variables.h"
#include "engine/stage.h"

namespace skyshot::test {

/// A test object whose handlers are lambdas, set per test. The any-press and
/// draw handlers exist only in the subclasses below, as a kind has them only
/// when its class overrides them.
class Scripted : public Instance {
 public:
  std::function<void(World&, Scripted&)> onCreate, onStep, onPress, onRelease, onAnyPress, onDraw;
  std::function<void(World&, Scripted&, int)> onCountdown;
  std::function<void(World&, Scripted&, Instance&)> onOverlap;

  void create(World& w) override { call(onCreate, w); }
  void step(World& w) override { call(onStep, w); }
  void press(World& w) override { call(onPress, w); }
  void release(World& w) override { call(onRelease, w); }
  void countdown(World& w, int n) override {
    if (onCountdown) onCountdown(w, *this, n);
  }
  void overlap(World& w, Instance& other) override {
    if (onOverlap) onOverlap(w, *this, other);
  }

 protected:
  void call(const std::function<void(World&, Scripted&)>& f, World& w) {
    if (f) f(w, *this);
  }
};

/// A scripted object with a draw handler, an any-press handler, or both.
template <bool kDraws, bool kHears>
class ScriptedWith;
template <>
class ScriptedWith<true, false> final : public Scripted {
 public:
  void draw(World& w) override { call(onDraw, w); }
};
template <>
class ScriptedWith<false, true> final : public Scripted {
 public:
  void anyPress(World& w) override { call(onAnyPress, w); }
};
template <>
class ScriptedWith<true, true> final : public Scripted {
 public:
  void draw(World& w) override { call(onDraw, w); }
  void anyPress(World& w) override { call(onAnyPress, w); }
};

/// How a scripted kind is registered: which of the two optional handlers it
/// has, and its kind options.
struct ScriptedOptions {
  bool drawsItself = false;    ///< has a draw handler (onDraw)
  bool hearsAnyPress = false;  ///< has an any-press handler (onAnyPress)
  std::string overlapsWith;
  bool stepsLast = false;
  std::optional<Glide> glide;
};

class WorldFixture : public ::testing::Test {
 protected:
  /// Sprites of the test objects: 20 x 20 boxes centred on the instance.
  static constexpr const char* kTestManifest =
      "a a.svg 20 20 10 10 0\n"
      "b b.svg 20 20 10 10 0\n"
      "c c.svg 20 20 10 10 0\n"
      "back back.svg 20 20 10 10 -5\n"
      "front front.svg 20 20 10 10 5\n";

  /// Registers a scripted kind; setup runs on every new instance of it.
  void kind(const std::string& name, std::function<void(Scripted&)> setup = {},
            ScriptedOptions options = {}) {
    KindOptions kindOptions{.overlapsWith = options.overlapsWith,
                            .stepsLast = options.stepsLast,
                            .glide = options.glide};
    if (options.drawsItself && options.hearsAnyPress)
      addScripted<ScriptedWith<true, true>>(name, setup, std::move(kindOptions));
    else if (options.drawsItself)
      addScripted<ScriptedWith<true, false>>(name, setup, std::move(kindOptions));
    else if (options.hearsAnyPress)
      addScripted<ScriptedWith<false, true>>(name, setup, std::move(kindOptions));
    else
      addScripted<Scripted>(name, setup, std::move(kindOptions));
  }
  template <class T>
  void addScripted(const std::string& name, std::function<void(Scripted&)> setup,
                   KindOptions options) {
    registry_.add(
        name,
        [setup] {
          auto s = std::make_unique<T>();
          if (setup) setup(*s);
          return s;
        },
        std::move(options));
  }

  /// Registers a kind of a real class.
  template <class T>
  void kindOf(const std::string& name, KindOptions options = {}) {
    registry_.add<T>(name, std::move(options));
  }
  Rooms& rooms() { return rooms_; }

  /// Builds the world (after the kinds) and starts a room.
  void build(const std::string& room = "menu") {
    manifest_ = Manifest::parse(kTestManifest + extraManifest);
    registry_.finalize(manifest_);
    platform_ = recorder_.platform(store_, "/save");
    world_ = std::make_unique<Stage>(platform_, 1, std::move(registry_), std::move(rooms_),
                                     gameGlobals());
    progress_ = std::make_unique<ProgressStore>(store_, recorder_, "/save");
    world_->provide(progress_.get());
    recorder_.setClock([this] { return world_->frame(); });
    ASSERT_TRUE(world_->startRoom(room));
  }

  /// Forgets the world, kinds and rooms, for a test that builds several.
  void reset() {
    world_.reset();
    registry_ = Registry();
    rooms_ = Rooms(roomOrder());
  }

  Stage& w() { return *world_; }
  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) world_->runFrame();
  }
  void tap(double x, double y) {
    world_->queuePress(x, y);
    world_->queueRelease(x, y);
    world_->runFrame();
  }
  Instance* first(std::string_view object) {
    Instance* found = nullptr;
    world_->forEachInstance([&](const Instance& in) {
      if (!found && in.object() == object) found = const_cast<Instance*>(&in);
    });
    return found;
  }
  int sounds(int id) const {
    int n = 0;
    for (const Event& e : recorder_.events())
      if (e.kind == Event::Kind::Sound && e.id == id) ++n;
    return n;
  }

  std::string extraManifest;
  Registry registry_;
  Rooms rooms_{roomOrder()};
  Manifest manifest_;
  Recorder recorder_;
  MemoryIniStore store_;
  Platform platform_;
  std::unique_ptr<ProgressStore> progress_;
  std::unique_ptr<Stage> world_;
};

}  // namespace skyshot::test

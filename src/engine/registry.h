// SPDX-License-Identifier: MIT
// Every object kind by name: its factory and what the runtime needs to know of
// it (depth and hit area from the sprite manifest, whether it draws itself,
// whether it hears every press, which object it overlaps with).
//
// A kind draws itself exactly when its class overrides draw(), hears every
// press exactly when it overrides anyPress(), and has an every-frame handler
// exactly when it overrides step(): add() reads that off the class, so there
// is no flag to forget. A class that declares itself a button
// (`static constexpr bool kIsButton = true`) makes a button kind, which the
// keyboard's jump from button to button visits. Names the game's handlers use are resolved
// once, while the game is assembled: kind() hands out a kind by name, whether
// it is registered yet or later, and finalize() stops the program naming every
// name that was asked for and never registered.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/globals.h"
#include "engine/instance.h"
#include "engine/manifest.h"

namespace skyshot {

using KindId = int;

/// A flight the world makes for a kind's instances: straight along x at the
/// speed in a game-wide variable (read as motion begins, so that a change
/// shows at once). Its edges are where the kind's own step takes over: an
/// instance that has flown past them steps in the next frame.
struct Glide {
  VarId speed = 0;
  double leftEdge = 0, rightEdge = 0;  ///< past x < leftEdge or x > rightEdge, it steps
};

struct KindOptions {
  std::string overlapsWith;     ///< object whose active instances trigger overlap()
  /// Runs its every-frame handler after every other kind's in the frame (the
  /// level's watchers, so that a kill scored in the last frame still counts).
  bool stepsLast = false;
  /// Flown by the world. Such an instance rests: its every-frame handler runs
  /// only in frames in which something may have changed it. That is its first
  /// step (in the frame it is made in, or the next one when made after the
  /// frame's steps), the frame in which one of its press, release, any-press
  /// or countdown handlers ran, the frame after one of its overlap handlers
  /// ran (overlaps come after the steps), and every frame after it has flown
  /// past its edges. One frozen meanwhile steps once it is active again.
  std::optional<Glide> glide;
};

struct Kind {
  KindId id = -1;
  std::string name;
  std::function<std::unique_ptr<Instance>()> make;
  KindOptions options;
  bool drawsItself = false;            ///< overrides draw(): shows only what it draws
  bool hearsAnyPress = false;          ///< overrides anyPress()
  bool hearsPress = false;             ///< overrides press() or release()
  bool hearsRelease = false;           ///< overrides release()
  bool stepsItself = false;            ///< overrides step(): has an every-frame handler
  bool isButton = false;               ///< a control the player presses (its class says so)
  KindId overlapPartner = -1;
  bool isOverlapPartner = false;       ///< some kind overlaps with this one
  const SpriteInfo* sprite = nullptr;  ///< nullptr: no art, cannot be pressed
  int depth = 0;
  int depthRank = 0;                   ///< dense rank of depth, for drawing

  /// Shows in the picture: its sprite, or what its draw handler draws.
  bool isDrawn() const { return sprite || drawsItself; }
};

/// True when T overrides Instance's draw handler.
template <class T>
inline constexpr bool kDrawsItself = !std::is_same_v<decltype(&T::draw), decltype(&Instance::draw)>;
/// True when T overrides Instance's every-frame handler.
template <class T>
inline constexpr bool kStepsItself = !std::is_same_v<decltype(&T::step), decltype(&Instance::step)>;
/// True when T declares itself a button (a static constexpr bool kIsButton = true).
template <class T>
inline constexpr bool kIsButtonKind = requires { requires T::kIsButton; };
/// True when T overrides Instance's press or release handler.
template <class T>
inline constexpr bool kHearsPress =
    !std::is_same_v<decltype(&T::press), decltype(&Instance::press)> ||
    !std::is_same_v<decltype(&T::release), decltype(&Instance::release)>;
/// True when T overrides Instance's release handler.
template <class T>
inline constexpr bool kHearsRelease =
    !std::is_same_v<decltype(&T::release), decltype(&Instance::release)>;
/// True when T overrides Instance's any-press handler.
template <class T>
inline constexpr bool kHearsAnyPress =
    !std::is_same_v<decltype(&T::anyPress), decltype(&Instance::anyPress)>;

class Registry {
 public:
  /// Registers an object kind under its exact name, made by make(), which
  /// returns a std::unique_ptr to the kind's class. Names must be unique.
  template <class Make>
  void add(std::string name, Make make, KindOptions options = {}) {
    using T = typename std::invoke_result_t<Make&>::element_type;
    static_assert(std::is_base_of_v<Instance, T>, "a kind's factory makes an Instance");
    addKind(std::move(name), std::function<std::unique_ptr<Instance>()>(std::move(make)),
            std::move(options), kDrawsItself<T>, kHearsAnyPress<T>, kStepsItself<T>,
            kIsButtonKind<T>, kHearsPress<T>, kHearsRelease<T>);
  }
  /// Registers a kind made by default-constructing T.
  template <class T>
  void add(std::string name, KindOptions options = {}) {
    add(std::move(name), [] { return std::make_unique<T>(); }, std::move(options));
  }

  /// The kind of that name, registered already or later (the reference stays
  /// valid for the registry's life). Only for assembling the game: handlers
  /// keep what this returns instead of looking names up as they run.
  const Kind& kind(std::string_view name);

  /// Resolves sprites, depths and overlap partners. Call once, after all adds;
  /// `manifest` must outlive the registry.
  /// Stops the program when a name given to kind() or as an overlap partner
  /// was never registered.
  void finalize(const Manifest& manifest);
  /// The manifest the sprites were resolved in (nullptr before finalize).
  const Manifest* manifest() const { return manifest_; }

  /// The registered kind of that name, or nullptr (for the sim's console).
  const Kind* find(std::string_view name) const;
  /// The registered kind of that name; stops the program when there is none.
  const Kind& require(std::string_view name) const;
  const Kind& at(KindId id) const { return *kinds_[static_cast<size_t>(id)]; }
  size_t size() const { return kinds_.size(); }
  int depthRanks() const { return depthRanks_; }

 private:
  void addKind(std::string name, std::function<std::unique_ptr<Instance>()> make,
               KindOptions options, bool drawsItself, bool hearsAnyPress, bool stepsItself,
               bool isButton, bool hearsPress, bool hearsRelease);

  std::vector<std::unique_ptr<Kind>> kinds_;
  std::unordered_map<std::string_view, KindId> byName_;
  /// Kinds asked for by name before their registration; the keys view their names.
  std::unordered_map<std::string_view, std::unique_ptr<Kind>> pending_;
  int depthRanks_ = 1;
  const Manifest* manifest_ = nullptr;
};

}  // namespace skyshot

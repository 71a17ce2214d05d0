// Every object kind by name: its factory and what the runtime needs to know of
// it (depth and hit area from the sprite manifest, whether it draws itself,
// whether it hears every press, which object it overlaps with).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/instance.h"
#include "engine/manifest.h"

namespace skyshot {

using KindId = int;

struct KindOptions {
  bool drawsItself = false;     ///< has a draw handler: shows only what it draws
  bool hearsAnyPress = false;   ///< has an any-press handler
  std::string overlapsWith;     ///< object whose active instances trigger overlap()
  /// Runs its every-frame handler after every other kind's in the frame (the
  /// level's watchers, so that a kill scored in the last frame still counts).
  bool stepsLast = false;
};

struct Kind {
  KindId id = -1;
  std::string name;
  std::function<std::unique_ptr<Instance>()> make;
  KindOptions options;
  KindId overlapPartner = -1;
  bool isOverlapPartner = false;       ///< some kind overlaps with this one
  const SpriteInfo* sprite = nullptr;  ///< nullptr: no art, cannot be pressed
  int depth = 0;
  int depthRank = 0;                   ///< dense rank of depth, for drawing
};

class Registry {
 public:
  /// Registers an object kind under its exact name. Names must be unique.
  void add(std::string name, std::function<std::unique_ptr<Instance>()> make,
           KindOptions options = {});
  /// Registers a kind made by default-constructing T.
  template <class T>
  void add(std::string name, KindOptions options = {}) {
    add(std::move(name), [] { return std::make_unique<T>(); }, std::move(options));
  }

  /// Resolves sprites, depths and overlap partners. Call once, after all adds;
  /// `manifest` must outlive the registry.
  void finalize(const Manifest& manifest);
  /// The manifest the sprites were resolved in (nullptr before finalize).
  const Manifest* manifest() const { return manifest_; }

  const Kind* find(std::string_view name) const;
  const Kind& at(KindId id) const { return *kinds_[static_cast<size_t>(id)]; }
  size_t size() const { return kinds_.size(); }
  int depthRanks() const { return depthRanks_; }

 private:
  std::vector<std::unique_ptr<Kind>> kinds_;
  std::unordered_map<std::string_view, KindId> byName_;
  int depthRanks_ = 1;
  const Manifest* manifest_ = nullptr;
};

}  // namespace skyshot

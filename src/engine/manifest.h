// SPDX-License-Identifier: MIT
// The sprite manifest: for every object with art, its sprite files, its size
// and origin in room pixels, and its depth. Hit areas and draw order come from
// here, so the core reads it too (embedded at build time). Each entry has a
// small index, its SpriteId, fixed when the manifest is read: draw commands
// name their sprite by it, and the painters keep their art in tables by it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skyshot {

/// A manifest entry's index: 0, 1, 2 ... in the order of the manifest's lines.
using SpriteId = uint16_t;
/// No entry: a name the manifest does not list.
inline constexpr SpriteId kNoSprite = 0xFFFF;

struct SpriteInfo {
  std::string name;                ///< the object (or room background) it is the art of
  SpriteId id = kNoSprite;         ///< its index in the manifest
  std::vector<std::string> files;  ///< animation frames, at least one
  double width = 0, height = 0;    ///< room pixels at scale 1
  double originX = 0, originY = 0; ///< the point of the box at the instance's position
  int depth = 0;                   ///< lower draws first
};

class Manifest {
 public:
  /// Parses manifest text; malformed lines are reported in errors (one per line).
  /// A name listed again replaces the earlier entry and keeps its index.
  static Manifest parse(std::string_view text, std::vector<std::string>* errors = nullptr);
  /// The manifest compiled into the game.
  static const Manifest& builtIn();

  /// The entry of `object`, or nullptr.
  const SpriteInfo* find(std::string_view object) const;
  /// The index of `object`'s entry, or kNoSprite.
  SpriteId idOf(std::string_view object) const;
  /// The entry with index `id`, or nullptr for kNoSprite and ids past the end.
  const SpriteInfo* at(SpriteId id) const {
    return id < entries_.size() ? &entries_[id] : nullptr;
  }
  /// The name of entry `id`; empty for an id the manifest does not have.
  std::string_view name(SpriteId id) const {
    const SpriteInfo* e = at(id);
    return e ? std::string_view(e->name) : std::string_view();
  }
  /// Every entry, in index order.
  const std::vector<SpriteInfo>& entries() const { return entries_; }

 private:
  std::vector<SpriteInfo> entries_;
  std::unordered_map<std::string, SpriteId> byName_;
};

}  // namespace skyshot

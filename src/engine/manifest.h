// The sprite manifest: for every object with art, its sprite files, its size
// and origin in room pixels, and its depth. Hit areas and draw order come from
// here, so the core reads it too (embedded at build time).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skyshot {

struct SpriteInfo {
  std::vector<std::string> files;  ///< animation frames, at least one
  double width = 0, height = 0;    ///< room pixels at scale 1
  double originX = 0, originY = 0; ///< the point of the box at the instance's position
  int depth = 0;                   ///< lower draws first
};

class Manifest {
 public:
  /// Parses manifest text; malformed lines are reported in errors (one per line).
  static Manifest parse(std::string_view text, std::vector<std::string>* errors = nullptr);
  /// The manifest compiled into the game.
  static const Manifest& builtIn();

  const SpriteInfo* find(std::string_view object) const;
  const std::unordered_map<std::string, SpriteInfo>& entries() const { return entries_; }

 private:
  std::unordered_map<std::string, SpriteInfo> entries_;
};

}  // namespace skyshot

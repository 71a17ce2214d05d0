// SPDX-License-Identifier: MIT
#include "engine/manifest.h"

#include <sstream>

#include "engine/text_lines.h"

namespace skyshot {

// Reads manifest text into a table of sprite entries and a map from name to index, filled together
// so that an index is the entry's position; lookups go from name to index to entry.
extern const char* const kManifestText;

Manifest Manifest::parse(std::string_view text, std::vector<std::string>* errors) {
  Manifest m;
  forEachContentLine(text, [&](int number, const std::string& line) {
    std::istringstream fields(line);
    std::string object, files;
    SpriteInfo info;
    if (!(fields >> object >> files >> info.width >> info.height >> info.originX >> info.originY >>
          info.depth) ||
        info.width <= 0 || info.height <= 0) {
      if (errors) errors->push_back("manifest line " + std::to_string(number) + ": '" + line + "'");
      return true;
    }
    std::istringstream list(files);
    for (std::string file; std::getline(list, file, ',');)
      if (!file.empty()) info.files.push_back(file);
    // A name listed before is not inserted again, so it->second is still its old index: with names
    // a, b, a the third line gets 0 and overwrites entry 0.
    auto [it, fresh] = m.byName_.emplace(object, static_cast<SpriteId>(m.entries_.size()));
    // Index 65535 is kNoSprite itself, so new names stop at 65534; the name just inserted must
    // come out again, or it would map to no entry.
    if (fresh && m.entries_.size() >= kNoSprite) {
      if (errors) errors->push_back("manifest line " + std::to_string(number) + ": too many sprites");
      m.byName_.erase(it);
      return true;
    }
    info.name = std::move(object);
    info.id = it->second;
    if (fresh)
      m.entries_.push_back(std::move(info));
    else
      m.entries_[it->second] = std::move(info);
    return true;
  });
  return m;
}

const Manifest& Manifest::builtIn() {
  static const Manifest manifest = parse(kManifestText);
  return manifest;
}

const SpriteInfo* Manifest::find(std::string_view object) const {
  return at(idOf(object));
}

SpriteId Manifest::idOf(std::string_view object) const {
  auto it = byName_.find(std::string(object));
  return it == byName_.end() ? kNoSprite : it->second;
}

}  // namespace skyshot

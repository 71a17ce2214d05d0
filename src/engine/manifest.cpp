#include "engine/manifest.h"

#include <sstream>

namespace skyshot {

extern const char* const kManifestText;

Manifest Manifest::parse(std::string_view text, std::vector<std::string>* errors) {
  Manifest m;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string object, files;
    SpriteInfo info;
    if (!(fields >> object >> files >> info.width >> info.height >> info.originX >> info.originY >>
          info.depth) ||
        info.width <= 0 || info.height <= 0) {
      if (errors) errors->push_back("manifest line " + std::to_string(number) + ": '" + line + "'");
      continue;
    }
    std::istringstream list(files);
    for (std::string file; std::getline(list, file, ',');)
      if (!file.empty()) info.files.push_back(file);
    m.entries_[object] = std::move(info);
  }
  return m;
}

const Manifest& Manifest::builtIn() {
  static const Manifest manifest = parse(kManifestText);
  return manifest;
}

const SpriteInfo* Manifest::find(std::string_view object) const {
  auto it = entries_.find(std::string(object));
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace skyshot

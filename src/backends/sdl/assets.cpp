// SPDX-License-Identifier: MIT
#include "backends/sdl/assets.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/text_lines.h"

namespace skyshot {

// Finds the art folder, reads its font list and checks it before anything is drawn. loadAssets()
// reads fonts.txt with readFile(), hands the text to parseFontList() and sets the sprite and font
// folders beside it; the files in those folders are not opened here. Errors travel up as text,
// gaining a prefix on the way, and a failed call may leave the fonts read so far in the list.
bool parseFontList(std::string_view text, std::span<const std::string_view> required,
                   std::vector<FontSpec>& fonts, std::string& error) {
  fonts.clear();
  const bool read = forEachContentLine(text, [&](int number, const std::string& line) {
    std::istringstream fields(line);
    FontSpec spec;
    std::string extra;
    bool ok = static_cast<bool>(fields >> spec.name >> spec.file >> spec.size);
    if (ok && !(fields >> spec.outline)) {
      // Running out of line is fine: "Label a.ttf 12" gives outline 0. A word such as "x" in that
      // place also fails the read but leaves eof unset, so the line is refused.
      ok = fields.eof();  // no outline given: none
      spec.outline = 0;
    }
    if (!ok || (fields >> extra) || spec.size <= 0 || spec.size > 512 || spec.outline < 0 ||
        spec.outline > 8) {
      error = "font list line " + std::to_string(number) +
              ": expected 'name file size [outline]' (size 1 to 512, outline 0 to 8), got '" +
              line + "'";
      return false;
    }
    const bool repeated = std::any_of(fonts.begin(), fonts.end(),
                                      [&](const FontSpec& f) { return f.name == spec.name; });
    if (repeated) {
      error =
          "font list line " + std::to_string(number) + ": font '" + spec.name + "' is listed twice";
      return false;
    }
    fonts.push_back(std::move(spec));
    return true;
  });
  if (!read) return false;
  auto listed = [&](std::string_view name) {
    return std::any_of(fonts.begin(), fonts.end(),
                       [&](const FontSpec& f) { return f.name == name; });
  };
  for (std::string_view name : required) {
    if (!listed(name)) {
      error = "font list: no entry for the game font '" + std::string(name) + "'";
      return false;
    }
  }
  if (!listed(kLabelFont)) {
    error = "font list: no entry for the label font '" + std::string(kLabelFont) + "'";
    return false;
  }
  return true;
}

std::string assetDirectory(std::string_view dataName) {
  std::string base;
  if (char* path = SDL_GetBasePath()) {  // the executable's own folder, from /proc/self/exe
    base = path;
    SDL_free(path);
  }
  // With the program in /usr/bin/, this tries /usr/bin/../share/<dataName>, which counts only if
  // its fonts.txt opens. An empty base skips the step, and the result is the relative path
  // "assets".
  if (!base.empty() && !dataName.empty()) {
    // Installed: <prefix>/bin/<program> reads <prefix>/share/<dataName>.
    const std::string installed = base + "../share/" + std::string(dataName);
    if (std::ifstream(installed + "/fonts.txt")) return installed;
  }
  return base + "assets";  // the build tree: bin/assets next to the program
}

bool readFile(const std::string& path, std::string& contents, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file gets here with bad() unset and gives empty contents. contents is assigned only
  // on success.
  if (in.bad()) {
    error = "cannot read '" + path + "'";
    return false;
  }
  contents = std::move(buffer).str();
  return true;
}

bool loadAssets(const std::string& dir, PainterAssets& assets, std::string& error,
                std::span<const std::string_view> required) {
  std::string fontList;
  if (!readFile(dir + "/fonts.txt", fontList, error)) {
    error = "missing font list: " + error;
    return false;
  }
  if (!parseFontList(fontList, required, assets.fonts, error)) {
    // The parser's message knows only the line number, so the path goes in front here.
    error = dir + "/fonts.txt: " + error;
    return false;
  }
  assets.manifest = Manifest::builtIn();
  assets.spriteDir = dir + "/sprites";
  assets.fontDir = dir + "/fonts";
  return true;
}

}  // namespace skyshot

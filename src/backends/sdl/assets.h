// SPDX-License-Identifier: MIT
// Where the desktop and the screenshots find their art: `share/skyshot` beside
// the installed executable's `bin`, or an `assets` folder next to the executable
// in the build tree, with sprites/ (the SVG files of the sprite manifest),
// fonts/ (the font files) and fonts.txt (which file and size each game font is).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/manifest.h"

namespace skyshot {

/// One game font: its name in the game, its file in the fonts folder, its size
/// and the width of the dark outline around its letters, in room pixels.
struct FontSpec {
  std::string name;
  std::string file;
  int size = 0;
  int outline = 0;
};

/// The backend's own small font, for placeholder labels and overlays.
inline constexpr std::string_view kLabelFont = "Label";

/// Everything the painter draws from.
struct PainterAssets {
  Manifest manifest;
  std::string spriteDir;  ///< the manifest's file names are relative to this folder
  std::vector<FontSpec> fonts;
  std::string fontDir;  ///< the font list's file names are relative to this folder
};

/// Parses the font list: one `name file size [outline]` a line, `#` comments. False with
/// a message naming the line when a line is malformed, a name repeats, or one of the
/// `required` fonts (the game's, given by the app) or the label font is missing.
bool parseFontList(std::string_view text, std::span<const std::string_view> required,
                   std::vector<FontSpec>& fonts, std::string& error);

/// The name of the installed data folder, `<prefix>/share/<kDataName>`.
inline constexpr std::string_view kDataName = "skyshot";

/// Where the art is, found from the running executable's own folder (never the
/// current folder or the source tree): `<exe folder>/../share/<dataName>` when it
/// holds a font list (an installed copy, in any prefix), else `<exe folder>/assets`
/// (the build tree; the current folder's `assets` when the system cannot tell
/// where the executable is).
std::string assetDirectory(std::string_view dataName = kDataName);

/// The assets under `dir`, with the sprite manifest compiled into the game.
/// False with a message when the font list is missing or malformed, or lacks one
/// of the `required` fonts.
bool loadAssets(const std::string& dir, PainterAssets& assets, std::string& error,
                std::span<const std::string_view> required = {});

/// Reads a whole file. False with a message naming the file when it cannot.
bool readFile(const std::string& path, std::string& contents, std::string& error);

}  // namespace skyshot

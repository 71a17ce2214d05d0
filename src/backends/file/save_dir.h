// SPDX-License-Identifier: MIT
// Where the game keeps its files on a desktop: the per-user data folder, by
// one rule that the desktop game and skyshot-sim share.
#pragma once

#include <optional>
#include <string>

namespace skyshot {

/// The save folder for these environment values (null: unset), by the XDG
/// base directory rules: $XDG_DATA_HOME/Skyshot/skyshot when XDG_DATA_HOME is
/// an absolute path, else $HOME/.local/share/Skyshot/skyshot when HOME is one;
/// else none. A relative value never counts (it would put the folder under
/// whatever folder the game was started from), nor does "/" alone (the root
/// of the file system is nobody's data folder).
std::optional<std::string> saveDirFrom(const char* xdgDataHome, const char* home);

/// saveDirFrom() of this process's XDG_DATA_HOME and HOME. Not created here.
std::optional<std::string> defaultSaveDir();

/// The rule in a sentence, for messages: why there is no save folder.
inline constexpr const char* kNoSaveDirReason =
    "XDG_DATA_HOME is not an absolute path and HOME is not one either";

}  // namespace skyshot

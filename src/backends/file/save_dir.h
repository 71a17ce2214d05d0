// Where the game keeps its files on a desktop: the per-user data directory.
#pragma once

#include <string>

namespace skyshot {

/// $XDG_DATA_HOME/Skyshot/skyshot, else $HOME/.local/share/Skyshot/skyshot,
/// else ./skyshot-data. Not created here.
std::string defaultSaveDir();

}  // namespace skyshot

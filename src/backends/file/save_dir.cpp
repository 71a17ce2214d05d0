#include "backends/file/save_dir.h"

#include <cstdlib>

namespace skyshot {

std::string defaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/Skyshot/skyshot";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/Skyshot/skyshot";
  return "./skyshot-data";
}

}  // namespace skyshot

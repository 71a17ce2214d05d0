// SPDX-License-Identifier: MIT
#include "backends/file/save_dir.h"

#include <cstdlib>
#include <string_view>

namespace skyshot {
namespace {

// The value without its trailing slashes when it is an absolute path other
// than the root; else nothing.
std::optional<std::string> absoluteFolder(const char* value) {
  if (value == nullptr || value[0] != '/') return std::nullopt;
  std::string_view v(value);
  while (!v.empty() && v.back() == '/') v.remove_suffix(1);
  if (v.empty()) return std::nullopt;
  return std::string(v);
}

}  // namespace

std::optional<std::string> saveDirFrom(const char* xdgDataHome, const char* home) {
  if (const auto xdg = absoluteFolder(xdgDataHome)) return *xdg + "/Skyshot/skyshot";
  if (const auto h = absoluteFolder(home)) return *h + "/.local/share/Skyshot/skyshot";
  return std::nullopt;
}

std::optional<std::string> defaultSaveDir() {
  return saveDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace skyshot

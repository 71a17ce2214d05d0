// SPDX-License-Identifier: MIT
// libFuzzer target for the settings file: any bytes as settings.ini, read as
// the desktop game reads it, one setting and the window's place changed and
// saved. Every value read is in its range; the save succeeds; a fresh read
// gives what was saved; keys of other sections and lines that name no setting
// written stay as they were.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "backends/file/file_ini_store.h"
#include "backends/ini_codec.h"
#include "frontend/settings.h"

namespace {

using skyshot::fuzz::check;
using skyshot::fuzz::slurp;
using skyshot::fuzz::spill;

const std::string& folder() {
  static const std::string dir = skyshot::fuzz::scratchFolder("settings");
  return dir;
}

bool inRange(const skyshot::WindowPlace& w) {
  return w.width >= 120 && w.width <= 16384 && w.height >= 120 && w.height <= 16384 &&
         w.x >= -65536 && w.x <= 65536 && w.y >= -65536 && w.y <= 65536;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyshot;
  const std::string_view old(reinterpret_cast<const char*>(data), size);
  const std::string path = settingsPath(folder());
  spill(path, old);
  const FileIniStore::Options options{.subject = "settings",
                                      .merge = FileIniStore::MergeRule::kNewerWins};
  Settings read;
  Settings changed;
  {
    FileIniStore store(posixFileOps(), [](std::string_view) {}, options);
    read = readSettings(store, path);
    check(!read.window || inRange(*read.window));
    changed = read;
    changed.muted = !read.muted;
    const int n = static_cast<int>(size % 1000);
    changed.window = WindowPlace{n - 500, 7 - n, 120 + n, 16384 - n};
    writeSettings(store, path, changed, &read);
    check(store.problem().empty());
  }
  FileIniStore fresh(posixFileOps(), [](std::string_view) {}, options);
  check(readSettings(fresh, path) == changed);

  const ini::Document before = ini::Lines(old).document();
  const ini::Document after = ini::Lines(slurp(path)).document();
  for (const auto& [name, keys] : before.sections) {
    for (const auto& [key, text] : keys) {
      if (name == "Settings" && (key == "muted" || key.starts_with("window_"))) continue;
      const std::string* kept = ini::find(after, name, key);
      check(kept != nullptr && *kept == text);
    }
  }
  return 0;
}

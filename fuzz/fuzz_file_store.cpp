// SPDX-License-Identifier: MIT
// libFuzzer target for the progress file's read-merge-write path: the input is
// two files, the one the store reads first and the one another game saved
// before this one saves (the first byte says where the input splits). Two keys
// are written and saved. The save must succeed; every key the other game's
// file held must read the same afterwards (but the two written, which keep the
// larger number); the two must read back through a fresh store; and no line of
// the other game's file may be lost or moved.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "backends/file/file_ini_store.h"
#include "backends/ini_codec.h"

namespace {

using skyshot::fuzz::check;
using skyshot::fuzz::slurp;
using skyshot::fuzz::spill;

const std::string& folder() {
  static const std::string dir = skyshot::fuzz::scratchFolder("store");
  return dir;
}

/// The non-empty pieces of text between line breaks that do not mention key1 or key2.
std::vector<std::string_view> otherLines(std::string_view text, std::string_view key1,
                                         std::string_view key2) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (!line.empty() && line.find(key1) == std::string_view::npos &&
        line.find(key2) == std::string_view::npos) {
      lines.push_back(line);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool isSubsequence(const std::vector<std::string_view>& small,
                   const std::vector<std::string_view>& big) {
  std::size_t i = 0;
  for (std::string_view line : big) {
    if (i < small.size() && small[i] == line) ++i;
  }
  return i == small.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyshot;
  if (size == 0) return 0;
  const std::size_t split = 1 + (size - 1) * data[0] / 256;
  const std::string_view first(reinterpret_cast<const char*>(data) + 1, split - 1);
  const std::string_view old(reinterpret_cast<const char*>(data) + split, size - split);
  const std::string path = folder() + "/scores.ini";
  spill(path, first);
  const long long value = static_cast<long long>(size) * 7919 - 4000;
  const std::string section = "Scores";
  // What the merge keeps of a key both games wrote: the larger number.
  const ini::Document before = ini::Lines(old).document();
  const auto kept = [&](std::string_view key, long long mine) {
    const std::string* theirs = ini::find(before, section, key);
    const std::optional<long long> n = theirs ? ini::toNumber(*theirs) : std::nullopt;
    return n && *n > mine ? *n : mine;
  };
  {
    FileIniStore store(posixFileOps(), [](std::string_view) {});
    store.preload(path);
    store.open(path);
    store.read(section, "star1", 0);
    store.close();
    spill(path, old);  // another game saves meanwhile
    store.open(path);
    store.write(section, "star1", 1);
    store.write(section, "lvl3_score", value);
    store.close();
    check(store.problem().empty());
    check(!store.unsaved(path));
    store.open(path);
    check(store.read(section, "star1", -1) == kept("star1", 1));
    store.close();
  }
  const std::string now = slurp(path);
  FileIniStore fresh(posixFileOps(), [](std::string_view) {});
  fresh.open(path);
  check(fresh.read(section, "star1", -1) == kept("star1", 1));
  check(fresh.read(section, "lvl3_score", -1) == kept("lvl3_score", value));
  fresh.close();

  const ini::Document after = ini::Lines(now).document();
  for (const auto& [name, keys] : before.sections) {
    for (const auto& [key, text] : keys) {
      if (name == section && (key == "star1" || key == "lvl3_score")) continue;
      const std::string* stays = ini::find(after, name, key);
      check(stays != nullptr && *stays == text);
    }
  }
  check(isSubsequence(otherLines(old, "star1", "lvl3_score"),
                      otherLines(now, "star1", "lvl3_score")));
  return 0;
}

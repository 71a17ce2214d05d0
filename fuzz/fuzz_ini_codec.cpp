// SPDX-License-Identifier: MIT
// libFuzzer target for the INI codec: any bytes parse without harm, and what
// is parsed formats to text that parses back to the same sections and keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "backends/ini_codec.h"

namespace {

using skyshot::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyshot;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const ini::Document doc = ini::parse(input);
  check(ini::entryCount(doc) <= ini::kMaxEntries);
  for (const auto& [section, keys] : doc.sections) {
    check(ini::isValidSection(section) && !keys.empty());
    for (const auto& [key, value] : keys) {
      check(ini::isValidKey(key) && ini::isValidValue(value));
      check(ini::find(doc, section, key) == &value);
      if (const auto number = ini::toNumber(value))
        check(std::to_string(*number).size() <= value.size());
    }
  }
  const std::string text = ini::format(doc);
  const ini::Document again = ini::parse(text);
  check(again == doc);
  check(ini::format(again) == text);
  return 0;
}

// SPDX-License-Identifier: MIT
// libFuzzer target for skyshot-sim's input: any bytes as a script, read line
// by line, split into words and checked command by command, as the driver
// does before a command reaches the game. Nothing may crash; the error text
// quotes a short, escaped piece; numbers that pass are decimal and in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "script.h"

namespace {

using skyshot::fuzz::check;

bool printable(std::string_view s) {
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyshot::sim;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  LineReader reader(in);
  std::string line;
  while (reader.next(line)) {
    check(line.size() <= kMaxLineBytes);
    const auto words = splitWords(line);
    std::string problem;
    if (!checkShape(words, problem)) {
      check(!problem.empty() && printable(problem));
      // A sentence and at most one quoted word (kQuoteBytes, each byte escaped
      // in at most four).
      check(problem.size() < 100 + 2 + 4 * kQuoteBytes + 3);
    }
    for (const std::string& word : words) {
      check(!word.empty() && word.find(' ') == std::string::npos);
      const std::string q = quote(word);
      check(printable(q) && q.size() <= 2 + 4 * kQuoteBytes + 3);
      double d = 0;
      if (parseDecimal(word, d)) {
        check(std::isfinite(d) && std::fabs(d) <= kMaxCoordinate);
        check(word.find_first_not_of("+-.0123456789") == std::string::npos);
      }
      long long n = 0;
      if (parseWhole(word, 0, kMaxStep, n)) check(n >= 0 && n <= kMaxStep);
    }
  }
  check(reader.problem().empty() || printable(reader.problem()));
  return 0;
}

// SPDX-License-Identifier: MIT
#include "script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace skyshot::sim {
namespace {

// Turns script text into words and checks their form. LineReader::next pulls one bounded line from
// the stream, splitWords cuts it into words, and checkShape holds those against the kShapes table,
// calling parseWhole or parseDecimal for the numeric arguments. The parsers write their out
// parameter only on success, so a caller's value survives a rejected text. Apart from the reader's
// problem_, which ends all further reading once set, the code here keeps no state between calls.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

/// What one command looks like: its arguments, each a count of frames ('c',
/// optional), a coordinate ('n'), a whole value ('v') or any word ('w').
struct Shape {
  std::string_view name;
  std::string_view args;
  std::size_t optional = 0;  ///< how many of the last args may be left out
};

// Each letter stands for the argument at the same position, so "wnn" is a word followed by two
// coordinates. The optional count must not exceed the length of args, because checkShape subtracts
// the two as unsigned numbers.
constexpr Shape kShapes[] = {
    {"step", "c", 1}, {"press", "nn"}, {"release", "nn"}, {"tap", "nn"},  {"create", "wnn"},
    {"set", "wv"},    {"room", "w"},   {"state", ""},     {"screenshot", "w"}, {"quit", ""},
    {"key", "ww", 1}, {"pad", "ww", 1},
};

// "room" without an argument gives "'room' takes 1 argument, got 0"; "step" with two gives "'step'
// takes 0 or 1 arguments, got 2". The "or" wording fits at most one optional argument.
std::string takes(const Shape& s, std::size_t got) {
  const std::size_t hi = s.args.size(), lo = hi - s.optional;
  return "'" + std::string(s.name) + "' takes " +
         (lo == hi ? std::to_string(lo) : std::to_string(lo) + " or " + std::to_string(hi)) +
         " argument" + (lo == hi && hi == 1 ? "" : "s") + ", got " + std::to_string(got);
}

}  // namespace

bool parseDecimal(std::string_view text, double& out) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Counts digits on both sides of the point together, so ".5" and "3." pass while "." and "-" end
  // with zero.
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // "1e5" stops the scan at index 1 and is refused here. Passing this line also proves that text
  // is not empty, which text[0] below relies on.
  if (digits == 0 || i != text.size()) return false;
  // Only decimal digits are left: strtod reads them as written.
  const std::string copy(text[0] == '+' ? text.substr(1) : text);
  const double v = std::strtod(copy.c_str(), nullptr);
  // A very long run of digits can make strtod return infinity. The limit applies to the absolute
  // value, so both ends are included.
  if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
  out = v;
  return true;
}

bool parseWhole(std::string_view text, long long lo, long long hi, long long& out) {
  // std::from_chars accepts a leading minus but no plus, so the plus has to go first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const std::size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() <= first) return false;
  for (std::size_t i = first; i < text.size(); ++i) {
    if (!isDigit(text[i])) return false;
  }
  long long v = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The err test can't be left to the range check: when the digits overflow long long, v stays 0,
  // which would pass for a range such as 0 to kMaxStep.
  if (err != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool parseSeed(std::string_view text, std::uint64_t& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // A minus sign is read as before, when seeds were signed: only for zero.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char c : text) {
    if (!isDigit(c)) return false;
  }
  std::uint64_t v = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The minus is already stripped, so "-5" arrives as 5 and is refused by the negative flag, while
  // "-0" gives 0 and passes.
  if (err != std::errc() || end != text.data() + text.size() || (negative && v != 0)) return false;
  out = v;
  return true;
}

std::string quote(std::string_view word) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "'";
  // The limit counts bytes of the word before escaping; the result can be longer, since one byte
  // may become four characters.
  const bool cut = word.size() > kQuoteBytes;
  for (const char c : word.substr(0, kQuoteBytes)) {
    // Where char is signed, bytes from 0x80 up would be negative and index kHex out of range. As
    // unsigned, 0x1b splits into 1 and b and prints as \x1b.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (u < 0x20 || u >= 0x7f) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  if (cut) out += "...";
  out += '\'';
  return out;
}

std::vector<std::string> splitWords(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    // Trailing blanks leave i equal to start, so no empty word is stored. The words[0][0] test
    // below depends on that.
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  // Only the first word can begin a comment: "tap 1 2 # x" keeps all five words, and checkShape
  // then counts four arguments.
  if (!words.empty() && words[0][0] == '#') words.clear();
  return words;
}

bool checkShape(const std::vector<std::string>& w, std::string& problem) {
  if (w.empty()) return true;
  const Shape* shape = nullptr;
  for (const Shape& s : kShapes) {
    if (s.name == w[0]) shape = &s;
  }
  if (shape == nullptr) return true;  // the session names it
  const std::size_t got = w.size() - 1;
  if (got > shape->args.size() || got < shape->args.size() - shape->optional) {
    problem = takes(*shape, got);
    return false;
  }
  const std::string name(shape->name);
  for (std::size_t i = 0; i < got; ++i) {
    const std::string& arg = w[i + 1];
    // These only receive the parsed numbers, which are then dropped: the check yields a verdict,
    // not values.
    double d = 0;
    long long n = 0;
    switch (shape->args[i]) {
      case 'c':
        if (!parseWhole(arg, 0, kMaxStep, n)) {
          problem = "'" + name + "' needs a whole number of frames from 0 to " +
                    std::to_string(kMaxStep) + ", got " + quote(arg);
          return false;
        }
        break;
      case 'n':
        if (!parseDecimal(arg, d)) {
          problem = "'" + name + "' needs two numbers, got " + quote(arg);
          return false;
        }
        break;
      case 'v':
        if (!parseWhole(arg, -kMaxValue, kMaxValue, n)) {
          problem = "'" + name + "' needs a whole number, got " + quote(arg);
          return false;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

bool LineReader::next(std::string& line) {
  line.clear();
  // A problem is final: later calls return false without touching the stream.
  if (!problem_.empty()) return false;
  std::streambuf* buf = in_.rdbuf();
  bool any = false;
  for (;;) {
    int c = std::char_traits<char>::eof();
    try {
      c = buf == nullptr ? std::char_traits<char>::eof() : buf->sbumpc();
    } catch (...) {
      problem_ = "read failed";
      return false;
    }
    if (c == std::char_traits<char>::eof()) break;
    // Tells an empty line, which returns true, from the end of the input. A last line without a
    // line break is still delivered.
    any = true;
    if (c == '\n') break;
    // Tested after the line break, so a line of exactly kMaxLineBytes passes and only one more
    // byte is refused.
    if (line.size() == kMaxLineBytes) {
      // Told at once: endless input without a line break must not be read on.
      problem_ = "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
      return false;
    }
    line += static_cast<char>(c);
  }
  if (!any) {
    // The end of the input, or a read that failed (a directory, an I/O error):
    // a stream buffer reports both as the end, so ask the file itself.
    if (in_.rdbuf() != nullptr && in_.bad()) problem_ = "read failed";
    return false;
  }
  return true;
}

}  // namespace skyshot::sim

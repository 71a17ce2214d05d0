// SPDX-License-Identifier: MIT
#include "backends/ini_codec.h"

#include <charconv>
#include <limits>

namespace skyshot::ini {
namespace {

// Turns INI text into a Document and back, and edits INI text in place. forEachLine() cuts the
// text into lines and classify() decides what one line is; parseCapped() and Lines::set() both
// read through these two, so reading and editing agree on which line holds a key. The isValid
// functions guard the writing side: set(), Lines::set() and format() refuse or leave out names and
// values by tests that classify() also applies when reading. Lines parses its text again after a
// successful set.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

/// Bytes that never appear in a line we keep: C0 controls (but tab) and DEL.
bool isControl(char c) {
  // Through unsigned char, because where char is signed the bytes of UTF-8 letters are negative
  // and would pass as below 0x20.
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7f;
}

bool hasControl(std::string_view s) {
  for (char c : s) {
    if (isControl(c)) return true;
  }
  return false;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool isTrimmed(std::string_view s) {
  return s.empty() || (!isBlank(s.front()) && !isBlank(s.back()));
}

bool isComment(std::string_view trimmed) {
  return trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#';
}

/// Inserts or updates a key, keeping the total under cap.
void put(Document& doc, std::size_t& entries, std::size_t cap, std::string_view section,
         std::string_view key, std::string_view value) {
  auto sec = doc.sections.find(section);
  if (sec != doc.sections.end()) {
    auto it = sec->second.find(key);
    if (it != sec->second.end()) {
      it->second.assign(value);
      return;
    }
  }
  // Checked only for a new key: at the cap, a key already stored still takes its later value,
  // while a new one is dropped. The section is made after this test, so a dropped key leaves no
  // empty section behind.
  if (entries >= cap) return;
  if (sec == doc.sections.end()) sec = doc.sections.emplace(std::string(section), Section{}).first;
  sec->second.emplace(std::string(key), std::string(value));
  ++entries;
}

/// Where an inline comment starts in the text after a '=': a ';' or '#' that
/// follows a blank; npos when there is none.
std::size_t commentStart(std::string_view rest) {
  // Starts at 1 because a mark right after the '=' has no blank before it: in "k=;x" the value is
  // ";x", in "k= ;x" it is empty.
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if ((rest[i] == ';' || rest[i] == '#') && isBlank(rest[i - 1])) return i;
  }
  return std::string_view::npos;
}

/// What one line (without its line break) is.
struct Line {
  enum Kind { kOther, kHeader, kPair } kind = kOther;
  std::string_view name;        ///< the section of a header
  std::string_view key, value;  ///< of a pair
  std::size_t valueBegin = 0, valueEnd = 0;  ///< the value's place in the line
};

Line classify(std::string_view raw) {
  Line out;
  if (raw.size() > kMaxLineBytes) return out;
  const std::string_view line = trim(raw);
  if (isComment(line)) return out;
  if (line.front() == '[') {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return out;
    const std::string_view name = trim(line.substr(1, close - 1));
    // Only a comment may follow the ']'. A header that fails here or below is skipped, so the keys
    // after it still go to the section before it.
    if (const std::string_view rest = trim(line.substr(close + 1)); !isComment(rest)) return out;
    if (name.empty() || !isValidSection(name)) return out;
    out.kind = Line::kHeader;
    out.name = name;
    return out;
  }
  const std::size_t eq = raw.find('=');
  if (eq == std::string_view::npos) return out;
  const std::string_view key = trim(raw.substr(0, eq));
  std::string_view rest = raw.substr(eq + 1);
  // For "a = 5 ; n" the '=' is at 2 and the cut leaves " 5 "; begin then moves from 3 to 4 and end
  // from 6 to 5, giving "5". Offsets count from the untrimmed line so that Lines::set() can edit
  // the text there.
  rest = rest.substr(0, commentStart(rest));
  std::size_t begin = eq + 1;
  while (begin < eq + 1 + rest.size() && isBlank(raw[begin])) ++begin;
  std::size_t end = eq + 1 + rest.size();
  while (end > begin && isBlank(raw[end - 1])) --end;
  // In "k= ; note" this keeps the blank between a new value and the ';', so the note stays a
  // comment.
  if (begin == end) begin = end = eq + 1;  // an empty value is set right after the '='
  const std::string_view value = raw.substr(begin, end - begin);
  if (!isValidKey(key) || !isValidValue(value)) return out;
  out.kind = Line::kPair;
  out.key = key;
  out.value = value;
  out.valueBegin = begin;
  out.valueEnd = end;
  return out;
}

/// Calls visit(offset, line, ending) for every line of text: its offset, its
/// bytes without the line break, and the line break ("" on a last line
/// without one). A byte-order mark at the start is not part of the first line.
template <typename Visit>
void forEachLine(std::string_view text, Visit&& visit) {
  std::size_t at = 0;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) at = kByteOrderMark.size();
  while (at < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      visit(at, text.substr(at), std::string_view());
      return;
    }
    // CR LF is one break of two bytes; a CR or LF alone is a break of one. Taking the pair as two
    // would report an extra empty line and split the ending that Lines::set() copies.
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    const std::size_t breakLen = crlf ? 2 : 1;
    visit(at, text.substr(at, end - at), text.substr(end, breakLen));
    at = end + breakLen;
  }
}

Document parseCapped(std::string_view text, std::size_t cap) {
  Document doc;
  std::string section;
  std::size_t entries = 0;
  forEachLine(text, [&](std::size_t, std::string_view raw, std::string_view) {
    const Line line = classify(raw);
    if (line.kind == Line::kHeader) section.assign(line.name);
    if (line.kind == Line::kPair) put(doc, entries, cap, section, line.key, line.value);
  });
  return doc;
}

bool canSet(std::string_view section, std::string_view key, std::string_view value) {
  return isValidSection(section) && isValidKey(key) && isValidValue(value) &&
         key.size() + 1 + value.size() <= kMaxLineBytes;
}

}  // namespace

Document parse(std::string_view text) {
  return parseCapped(text, kMaxEntries);
}

std::string format(const Document& doc) {
  std::string out;
  bool first = true;
  for (const auto& [name, keys] : doc.sections) {
    if (!isValidSection(name)) continue;
    // The headerless section counts as having its header already. Others get theirs with the first
    // key that passes, so a section with no writable key prints nothing.
    bool header = name.empty();
    for (const auto& [key, value] : keys) {
      if (!isValidKey(key) || !isValidValue(value) ||
          key.size() + 1 + value.size() > kMaxLineBytes) {
        continue;
      }
      if (!header) {
        if (!first) out += '\n';
        out += '[';
        out += name;
        out += "]\n";
        header = true;
      }
      out += key;
      out += '=';
      out += value;
      out += '\n';
      first = false;
    }
  }
  return out;
}

const std::string* find(const Document& doc, std::string_view section, std::string_view key) {
  const auto sec = doc.sections.find(section);
  if (sec == doc.sections.end()) return nullptr;
  const auto it = sec->second.find(key);
  return it == sec->second.end() ? nullptr : &it->second;
}

bool set(Document& doc, std::string_view section, std::string_view key, std::string_view value) {
  if (!canSet(section, key, value)) return false;
  auto sec = doc.sections.find(section);
  if (sec == doc.sections.end()) sec = doc.sections.emplace(std::string(section), Section{}).first;
  auto it = sec->second.find(key);
  if (it == sec->second.end()) {
    sec->second.emplace(std::string(key), std::string(value));
  } else {
    it->second.assign(value);
  }
  return true;
}

bool isValidSection(std::string_view name) {
  return name.size() <= kMaxNameBytes && isTrimmed(name) && !hasControl(name) &&
         name.find(']') == std::string_view::npos;
}

// Rejects what classify() would read as something else: a leading '[' makes a header, ';' or '#' a
// comment, an '=' ends the key early, and a byte-order mark would be skipped at the start of a
// text.
bool isValidKey(std::string_view key) {
  return !key.empty() && key.size() <= kMaxNameBytes && isTrimmed(key) && !hasControl(key) &&
         key.front() != '[' && !isComment(key) && key.find('=') == std::string_view::npos &&
         key.substr(0, kByteOrderMark.size()) != kByteOrderMark;
}

bool isValidValue(std::string_view value) {
  return value.size() < kMaxLineBytes && isTrimmed(value) && !hasControl(value) &&
         commentStart(value) == std::string_view::npos;
}

std::optional<long long> toNumber(std::string_view text) {
  const bool plus = !text.empty() && text.front() == '+';
  // from_chars takes a '-' but no '+', so the plus is removed here; digits then stays 0, which
  // makes "+-5" fail the digit test.
  if (plus) text.remove_prefix(1);
  const std::size_t digits = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() <= digits || text[digits] < '0' || text[digits] > '9') return std::nullopt;
  long long value = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for long long sets err, and trailing text as in "12x" leaves end short of
  // the last byte; both give nothing.
  if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::size_t entryCount(const Document& doc) {
  std::size_t n = 0;
  for (const auto& [name, keys] : doc.sections) n += keys.size();
  return n;
}

Lines::Lines(std::string_view text)
    : text_(text), doc_(parseCapped(text, std::numeric_limits<std::size_t>::max())) {}

bool Lines::set(std::string_view section, std::string_view key, std::string_view value) {
  if (!canSet(section, key, value)) return false;
  // The line the key reads from (its last one in the section), and the end of
  // the section's last key line (or of its last header) for a new key.
  std::size_t found = std::string::npos, valueBegin = 0, valueEnd = 0, lineEnd = 0;
  std::size_t insertAt = std::string::npos;
  std::string_view insertBreak;
  bool insertNeedsBreak = false;
  std::string current;
  // The walk only notes offsets; the text is edited after it, since the views passed in point into
  // text_. A later line with the same key overwrites found, so the edit hits the line that parsing
  // takes the value from.
  forEachLine(text_, [&](std::size_t at, std::string_view raw, std::string_view ending) {
    const Line line = classify(raw);
    if (line.kind == Line::kHeader) {
      current.assign(line.name);
      // The first header of the section gives a place for a new key; a repeated header does not
      // move it, but key lines under either one do.
      if (current != section || insertAt != std::string::npos) return;
    } else if (line.kind != Line::kPair || current != section) {
      return;
    } else if (line.key == key) {
      found = at;
      valueBegin = at + line.valueBegin;
      valueEnd = at + line.valueEnd;
      lineEnd = at + raw.size();
    }
    insertAt = at + raw.size() + ending.size();
    insertBreak = ending;
    insertNeedsBreak = ending.empty();
  });
  const std::string pair = std::string(key) + "=" + std::string(value);
  if (found != std::string::npos) {
    // The length of the line after the swap: old line less old value plus new value. Past the
    // limit classify() would skip the line and the key would be lost.
    if (lineEnd - found - (valueEnd - valueBegin) + value.size() <= kMaxLineBytes) {
      text_.replace(valueBegin, valueEnd - valueBegin, value);
    } else {
      text_.replace(found, lineEnd - found, pair);  // too long with its comment: the pair alone
    }
  } else if (insertAt != std::string::npos || (section.empty() && !text_.empty())) {
    // Copied before the insert below, because insertBreak views text_. A new line takes the ending
    // of the line it follows, CRLF included.
    std::string lineBreak(insertBreak.empty() ? std::string_view("\n") : insertBreak);
    if (insertAt == std::string::npos) {  // the headerless section, first key: at the top
      insertAt = text_.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
      insertNeedsBreak = false;
    }
    std::string add = insertNeedsBreak ? lineBreak : std::string();
    add += pair;
    add += lineBreak;
    text_.insert(insertAt, add);
  } else {
    if (!text_.empty() && text_.back() != '\n' && text_.back() != '\r') text_ += '\n';
    if (!text_.empty()) text_ += '\n';
    if (!section.empty()) {
      text_ += '[';
      text_ += section;
      text_ += "]\n";
    }
    text_ += pair;
    text_ += '\n';
  }
  doc_ = parseCapped(text_, std::numeric_limits<std::size_t>::max());
  return true;
}

}  // namespace skyshot::ini

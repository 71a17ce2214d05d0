#include "backends/ini_codec.h"

#include <charconv>

namespace skyshot::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

/// Bytes that never appear in a line we keep: C0 controls (but tab) and DEL.
bool isControl(char c) {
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

/// Inserts or updates a key, keeping the total under kMaxEntries.
void put(Document& doc, std::size_t& entries, std::string_view section, std::string_view key,
         std::string_view value) {
  auto sec = doc.sections.find(section);
  if (sec != doc.sections.end()) {
    auto it = sec->second.find(key);
    if (it != sec->second.end()) {
      it->second.assign(value);
      return;
    }
  }
  if (entries >= kMaxEntries) return;
  if (sec == doc.sections.end()) sec = doc.sections.emplace(std::string(section), Section{}).first;
  sec->second.emplace(std::string(key), std::string(value));
  ++entries;
}

/// Reads one line (without its line break) into doc.
void parseLine(std::string_view raw, std::string& section, Document& doc, std::size_t& entries) {
  if (raw.size() > kMaxLineBytes) return;
  const std::string_view line = trim(raw);
  if (isComment(line)) return;
  if (line.front() == '[') {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return;
    const std::string_view name = trim(line.substr(1, close - 1));
    if (const std::string_view rest = trim(line.substr(close + 1)); !isComment(rest)) return;
    if (name.empty() || !isValidSection(name)) return;
    section.assign(name);
    return;
  }
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  const std::string_view key = trim(line.substr(0, eq));
  const std::string_view value = trim(line.substr(eq + 1));
  if (!isValidKey(key) || !isValidValue(value)) return;
  put(doc, entries, section, key, value);
}

}  // namespace

Document parse(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  Document doc;
  std::string section;
  std::size_t entries = 0;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    parseLine(text.substr(0, end), section, doc, entries);
    if (end == std::string_view::npos) break;
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return doc;
}

std::string format(const Document& doc) {
  std::string out;
  bool first = true;
  for (const auto& [name, keys] : doc.sections) {
    if (!isValidSection(name)) continue;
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
  if (!isValidSection(section) || !isValidKey(key) || !isValidValue(value) ||
      key.size() + 1 + value.size() > kMaxLineBytes) {
    return false;
  }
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

bool isValidKey(std::string_view key) {
  return !key.empty() && key.size() <= kMaxNameBytes && isTrimmed(key) && !hasControl(key) &&
         key.front() != '[' && !isComment(key) && key.find('=') == std::string_view::npos &&
         key.substr(0, kByteOrderMark.size()) != kByteOrderMark;
}

bool isValidValue(std::string_view value) {
  return value.size() < kMaxLineBytes && isTrimmed(value) && !hasControl(value);
}

std::optional<long long> toNumber(std::string_view text) {
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  const std::size_t digits = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() <= digits || text[digits] < '0' || text[digits] > '9') return std::nullopt;
  long long value = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::size_t entryCount(const Document& doc) {
  std::size_t n = 0;
  for (const auto& [name, keys] : doc.sections) n += keys.size();
  return n;
}

}  // namespace skyshot::ini

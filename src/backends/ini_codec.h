// SPDX-License-Identifier: MIT
// INI text <-> sections of key/value pairs. Pure text in, text out (no file
// calls), so the desktop file store and the browser's storage share it.
//
// Reading is forgiving: a UTF-8 byte-order mark is skipped; lines may end in
// LF, CRLF or CR; blank lines and lines starting with ';' or '#' are comments;
// a line that is neither a `[section]` header nor a `key=value` pair (garbage,
// control bytes, a line over kMaxLineBytes) is skipped on its own, and the
// lines after it still count. Keys before the first header go to section "".
// A repeated key keeps its last value. At most kMaxEntries keys are kept.
//
// Inline comments: in a value, a ';' or '#' that follows a space or a tab
// starts a comment that runs to the end of the line (`lvl9_score=777 ; note`
// is 777); one that follows anything else is part of the value (`a=b;c`).
//
// Lines keeps a text byte for byte and changes only what is set, so that a
// file a person edited (comments, blank lines, keys the game does not know,
// damaged lines, the order of lines) survives every save.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace skyshot::ini {

/// Longest line read, in bytes (without its line break); longer lines are skipped.
inline constexpr std::size_t kMaxLineBytes = 4096;
/// Longest section or key name, in bytes.
inline constexpr std::size_t kMaxNameBytes = 256;
/// Most keys kept from one text (all sections together); later new keys are dropped.
inline constexpr std::size_t kMaxEntries = 8192;

using Section = std::map<std::string, std::string, std::less<>>;

/// Sections by name, each a sorted map of key to value text.
struct Document {
  std::map<std::string, Section, std::less<>> sections;
  friend bool operator==(const Document&, const Document&) = default;
};

/// Parses INI text; never fails (what cannot be read is left out).
Document parse(std::string_view text);

/// Formats a document: keys of section "" first, then `[name]` and its
/// `key=value` lines for every other section, sorted, LF line ends. Parsing
/// the result gives the same document.
std::string format(const Document& doc);

/// The value text of section/key, or nullptr.
const std::string* find(const Document& doc, std::string_view section, std::string_view key);

/// Sets section/key to value. False (and nothing changed) when the names or
/// the value could not be written and read back as they are.
bool set(Document& doc, std::string_view section, std::string_view key, std::string_view value);

/// True for a section name that survives format+parse ("" is the headerless one).
bool isValidSection(std::string_view name);
/// True for a key that survives format+parse.
bool isValidKey(std::string_view key);
/// True for a value text that survives format+parse.
bool isValidValue(std::string_view value);

/// The whole number spelled by text (optional sign, decimal digits, nothing
/// else), or nothing when it is not one or does not fit a long long.
std::optional<long long> toNumber(std::string_view text);

/// The number of keys in all sections.
std::size_t entryCount(const Document& doc);

/// An INI text kept line for line. Setting a key rewrites only the value on
/// the line that the key reads from (its spacing and inline comment stay), or
/// adds one line after the section's last key (a new section goes at the end).
/// No other line is changed or moved.
class Lines {
 public:
  Lines() = default;
  /// Keeps text as it is (every byte, damaged lines too).
  explicit Lines(std::string_view text);
  /// The text, with what was set.
  const std::string& text() const { return text_; }
  /// What the text reads as: parse(text()) with no cap on the number of keys.
  const Document& document() const { return doc_; }
  /// Sets section/key to value. False (and nothing changed) when the names or
  /// the value could not be written and read back as they are.
  bool set(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::string text_;
  Document doc_;
};

}  // namespace skyshot::ini

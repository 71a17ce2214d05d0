// SPDX-License-Identifier: MIT
// The progress file on disk: an INI store that keeps the file's contents in
// memory (reads cost no I/O) and writes through on close, atomically and
// durably (replaceFile's way: temp file beside it, fsync, rename, fsync of the
// dir).
//
// Saves merge, never clobber: just before a save replaces the file, the store
// reads it again (with the save folder locked, so two games take turns) and
// puts this game's writes over the keys the file holds now, key by key, so
// that what another game saved meanwhile stays. Where both wrote one key the
// merge rule decides: for progress the larger number stays (progress only
// grows), for settings the newer write wins.
//
// It never throws and never gives up the game: a file that cannot be read
// reads as missing (only regular files are read, at most kMaxFileBytes of
// them), and a save that fails leaves the old file as it was, keeps the values
// in memory, warns once, says so in problem(), and is tried again at the next
// write. A save changes only the lines of the keys written: comments, blank
// lines, keys the game does not know and the order of lines stay.
//
// Files it never writes (values written stay in memory, problem() says why):
// one that could not be read, one larger than kMaxFileBytes (only its first
// kMaxFileBytes were read), one without the owner's write permission, a
// symbolic link that leads nowhere, and anything that is not a regular file
// (a directory, FIFO, device or socket, directly or through links). A link
// that leads to a file is resolved once, when the file is first opened, and
// saves replace its target; a save keeps the file's permissions.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backends/file/file_ops.h"
#include "engine/services.h"

namespace skyshot {

/// Makes the player's one line from why a save cannot happen ("the disk is full").
using FileStoreNotice = std::function<std::string(std::string_view why)>;

/// Which value stays where this game and another both wrote a key.
enum class FileMergeRule {
  kLargerStays,  ///< the larger number (progress: a level opens, a best rises)
  kNewerWins,    ///< this game's write, the newer one (settings)
};

/// What a store's files hold and how they are told about.
struct FileStoreOptions {
  std::string_view subject = "progress";  ///< in the warning: "progress", "settings"
  FileMergeRule merge = FileMergeRule::kLargerStays;
  FileStoreNotice notice;  ///< the player's line; empty: "Progress cannot be saved (why); ..."
};

class FileIniStore final : public IniStore {
 public:
  /// Receives the one warning a store gives when it cannot save.
  using Warn = std::function<void(std::string_view message)>;

  /// The most of a file that is read; a larger file is read in part and never written.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  using Notice = FileStoreNotice;
  using MergeRule = FileMergeRule;
  using Options = FileStoreOptions;

  /// A store over the real file calls that warns on standard error.
  explicit FileIniStore(Options options = Options());
  /// A store over the given file calls (which must outlive it) and warning sink.
  FileIniStore(FileOps& ops, Warn warn, Options options = Options());
  ~FileIniStore() override;
  FileIniStore(const FileIniStore&) = delete;
  FileIniStore& operator=(const FileIniStore&) = delete;

  /// Reads path ahead of its first access and removes the temporary files that
  /// a save killed midway left beside it.
  void preload(const std::string& path) override;
  /// Opens the file at path (a missing file reads as empty). Opening the file
  /// that is already cached costs nothing.
  void open(const std::string& path) override;
  /// The number stored under section/key, or fallback when the key is missing
  /// or its text is not a whole number.
  long long read(std::string_view section, std::string_view key, long long fallback) override;
  /// Sets section/key to value; saved on close().
  void write(std::string_view section, std::string_view key, long long value) override;
  /// Saves what was written since open() (if anything) before it returns.
  void close() override;
  /// Drops the cache when the file on disk changed since it was read.
  void refresh() override;

  /// Empty while all is well; else one line for the player on why progress
  /// cannot be saved (it is kept in memory). Cleared by a save that succeeds.
  std::string problem() const override;

  /// True while values written to path are only in memory (their save failed).
  bool unsaved(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace skyshot

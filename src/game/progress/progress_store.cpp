// SPDX-License-Identifier: MIT
#include "game/progress/progress_store.h"

#include <utility>

namespace skyshot {

// Reaches the progress file in short rounds that open it, work in one section and close it, so it
// is not held open between calls. The path is built once here and used by every later access.
// Reads and writes are traced after the file is closed, while peek() leaves no trace.
ProgressStore::ProgressStore(IniStore& store, Trace& trace, std::string saveDir)
    : store_(store), trace_(trace), path_(std::move(saveDir)) {
  path_ += '/';
  path_ += kFileName;
  store_.preload(path_);  // leftovers of a save killed in an earlier run go now
}

long long ProgressStore::read(std::string_view key) {
  store_.open(path_);
  const long long value = store_.read(kSection, key, 0);
  store_.close();
  trace_.storeRead(key, value);
  return value;
}

long long ProgressStore::peek(std::string_view key) const {
  store_.open(path_);
  const long long value = store_.read(kSection, key, 0);
  store_.close();
  return value;
}

void ProgressStore::write(std::string_view key, long long value) {
  store_.open(path_);
  store_.write(kSection, key, value);
  store_.close();
  trace_.storeWrite(key, value);
}

void ProgressStore::write(std::string_view key1, long long value1, std::string_view key2,
                          long long value2) {
  // Both keys share one open and close, yet the trace gets an entry for each.
  store_.open(path_);
  store_.write(kSection, key1, value1);
  store_.write(kSection, key2, value2);
  store_.close();
  trace_.storeWrite(key1, value1);
  trace_.storeWrite(key2, value2);
}

void ProgressStore::refresh() {
  store_.refresh();
}

}  // namespace skyshot

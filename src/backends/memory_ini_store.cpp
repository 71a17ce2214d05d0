// SPDX-License-Identifier: MIT
#include "backends/memory_ini_store.h"

namespace skyshot {

// Keeps parsed INI documents by path. open() points open_ at a map entry, making an empty one if
// needed; read() and write() go through it, and close() counts a save if a write was accepted.
// Calls out of order are counted as misuses, and a second open() closes the first access.
void MemoryIniStore::open(const std::string& path) {
  if (open_ != nullptr) {
    ++misuses_;
    close();
  }
  open_ = &files_[path];
  wrote_ = false;
}

long long MemoryIniStore::read(std::string_view section, std::string_view key, long long fallback) {
  if (open_ == nullptr) {
    ++misuses_;
    return fallback;
  }
  const std::string* text = ini::find(*open_, section, key);
  return text == nullptr ? fallback : ini::toNumber(*text).value_or(fallback);
}

void MemoryIniStore::write(std::string_view section, std::string_view key, long long value) {
  if (open_ == nullptr) {
    ++misuses_;
    return;
  }
  if (ini::set(*open_, section, key, std::to_string(value))) wrote_ = true;
}

void MemoryIniStore::close() {
  if (open_ == nullptr) {
    ++misuses_;
    return;
  }
  if (wrote_) ++saves_;
  open_ = nullptr;
  wrote_ = false;
}

std::string MemoryIniStore::text(const std::string& path) const {
  const auto it = files_.find(path);
  return it == files_.end() ? std::string() : ini::format(it->second);
}

void MemoryIniStore::load(const std::string& path, std::string_view text) {
  // Assigns into the existing map entry, so open_ stays valid when path is open.
  files_[path] = ini::parse(text);
}

}  // namespace skyshot

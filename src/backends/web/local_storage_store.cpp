// SPDX-License-Identifier: MIT
#include "backends/web/local_storage_store.h"

#include <algorithm>

namespace skyshot {

using webhost::StorageTrouble;

void LocalStorageIniStore::tell(StorageTrouble trouble) {
  if (trouble == trouble_) return;  // the page says each change once
  trouble_ = trouble;
  webhost::storageNotice(trouble);
}

// Reads the stored text and puts the unsaved keys on top; when storage is
// blocked the session's copy stays as it is. True when storage answered.
bool LocalStorageIniStore::load(File& file, const std::string& key) {
  const webhost::StoredText stored = webhost::storageGet(key);
  file.loaded = true;
  if (!stored.available) {
    tell(StorageTrouble::kBlocked);
    return false;
  }
  file.lines = ini::Lines(stored.text ? *stored.text : std::string());
  for (const File::Unsaved& u : file.unsaved) file.lines.set(u.section, u.key, u.value);
  return true;
}

void LocalStorageIniStore::open(const std::string& path) {
  if (open_ != nullptr) close();  // a second open ends the first access
  File& file = files_[path];
  if (!file.loaded) load(file, prefix_ + path);
  open_ = &file;
  openPath_ = path;
  wrote_ = false;
}

long long LocalStorageIniStore::read(std::string_view section, std::string_view key,
                                     long long fallback) {
  if (open_ == nullptr) return fallback;
  const std::string* text = ini::find(open_->lines.document(), section, key);
  return text == nullptr ? fallback : ini::toNumber(*text).value_or(fallback);
}

void LocalStorageIniStore::write(std::string_view section, std::string_view key, long long value) {
  if (open_ == nullptr) return;
  const std::string text = std::to_string(value);
  if (!open_->lines.set(section, key, text)) return;
  auto& unsaved = open_->unsaved;
  auto same = std::find_if(unsaved.begin(), unsaved.end(), [&](const File::Unsaved& u) {
    return u.section == section && u.key == key;
  });
  if (same != unsaved.end())
    same->value = text;
  else
    unsaved.push_back({std::string(section), std::string(key), text});
  wrote_ = true;
}

void LocalStorageIniStore::close() {
  if (open_ == nullptr) return;
  File& file = *open_;
  open_ = nullptr;
  if (!wrote_) return;
  wrote_ = false;
  const std::string key = prefix_ + openPath_;
  if (!load(file, key)) return;  // another tab may have written meanwhile
  const StorageTrouble result = webhost::storageSet(key, file.lines.text());
  if (result == StorageTrouble::kNone) file.unsaved.clear();
  tell(result);
}

void LocalStorageIniStore::refresh() {
  if (open_ != nullptr) return;  // never in the middle of an access
  for (auto& [path, file] : files_) file.loaded = false;
}

std::string LocalStorageIniStore::problem() const {
  switch (trouble_) {
    case StorageTrouble::kFull:
      return "Progress cannot be saved (the browser's storage is full); it is kept until the page "
             "is closed.";
    case StorageTrouble::kBlocked:
      return "Progress cannot be saved (storage is blocked); it is kept until the page is closed.";
    case StorageTrouble::kNone:
      break;
  }
  return {};
}

}  // namespace skyshot

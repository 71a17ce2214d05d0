#include "backends/web/local_storage_store.h"

#include "backends/web/web_host.h"

namespace skyshot {

void LocalStorageIniStore::fallBackToMemory(File& file) {
  file.memoryOnly = true;
  file.loaded = true;
  if (!sessionOnly_) {
    sessionOnly_ = true;
    webhost::storageNotice();
  }
}

void LocalStorageIniStore::open(const std::string& path) {
  if (open_ != nullptr) close();  // a second open ends the first access
  File& file = files_[path];
  if (!file.loaded) {
    const webhost::StoredText stored = webhost::storageGet(prefix_ + path);
    if (!stored.available) {
      fallBackToMemory(file);  // keeps what the session has so far
    } else {
      file.doc = stored.text ? ini::parse(*stored.text) : ini::Document{};
      file.loaded = true;
    }
  }
  open_ = &file;
  openPath_ = path;
  writes_.clear();
}

long long LocalStorageIniStore::read(std::string_view section, std::string_view key,
                                     long long fallback) {
  if (open_ == nullptr) return fallback;
  const std::string* text = ini::find(open_->doc, section, key);
  return text == nullptr ? fallback : ini::toNumber(*text).value_or(fallback);
}

void LocalStorageIniStore::write(std::string_view section, std::string_view key, long long value) {
  if (open_ == nullptr) return;
  std::string text = std::to_string(value);
  if (ini::set(open_->doc, section, key, text))
    writes_.push_back({std::string(section), std::string(key), std::move(text)});
}

void LocalStorageIniStore::close() {
  if (open_ == nullptr) return;
  File& file = *open_;
  open_ = nullptr;
  if (writes_.empty() || file.memoryOnly) return;
  const std::string key = prefix_ + openPath_;
  const webhost::StoredText stored = webhost::storageGet(key);
  if (stored.available) {
    file.doc = stored.text ? ini::parse(*stored.text) : ini::Document{};
    for (const Write& w : writes_) ini::set(file.doc, w.section, w.key, w.value);
  }
  writes_.clear();
  if (!stored.available || !webhost::storageSet(key, ini::format(file.doc))) fallBackToMemory(file);
}

void LocalStorageIniStore::refresh() {
  if (open_ != nullptr) return;  // never in the middle of an access
  for (auto& [path, file] : files_)
    if (!file.memoryOnly) file.loaded = false;
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "engine/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace skyshot {

namespace {

// Collects the object kinds while the game is assembled, then resolves what they refer to. A name
// asked for before its registration gets an unfinished Kind in pending_, which addKind later fills
// in and moves to kinds_ at the same address, so references handed out stay valid. finalize aborts
// if a kind is still pending; otherwise it sets sprites, overlap partners and depth ranks. Naming
// errors end the program through stop, whose format must hold one '%.*s', as a string_view need
// not end in a zero.
[[noreturn]] void stop(const char* what, std::string_view name) {
  std::fprintf(stderr, what, static_cast<int>(name.size()), name.data());
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace

void Registry::addKind(std::string name, std::function<std::unique_ptr<Instance>()> make,
                       KindOptions options, bool drawsItself, bool hearsAnyPress, bool stepsItself,
                       bool isButton, bool hearsPress, bool hearsRelease) {
  if (byName_.count(name)) stop("skyshot: object '%.*s' registered twice", name);
  std::unique_ptr<Kind> kind;
  if (auto it = pending_.find(name); it != pending_.end()) {
    kind = std::move(pending_.extract(it).mapped());  // handed out already: keep its address
  } else {
    kind = std::make_unique<Kind>();
    kind->name = std::move(name);
  }
  // The id is the kind's position in kinds_, so it is taken before the push_back below.
  kind->id = static_cast<KindId>(kinds_.size());
  kind->make = std::move(make);
  kind->options = std::move(options);
  kind->drawsItself = drawsItself;
  kind->hearsAnyPress = hearsAnyPress;
  kind->stepsItself = stepsItself;
  kind->isButton = isButton;
  kind->hearsPress = hearsPress;
  kind->hearsRelease = hearsRelease;
  byName_.emplace(kind->name, kind->id);  // the key views the Kind's own string
  kinds_.push_back(std::move(kind));
}

const Kind& Registry::kind(std::string_view name) {
  if (const Kind* k = find(name)) return *k;
  auto it = pending_.find(name);
  if (it == pending_.end()) {
    auto k = std::make_unique<Kind>();
    k->name = std::string(name);
    // The key must view the string inside the heap-allocated Kind, not the caller's characters,
    // which may be gone later; moving the pointer into the map leaves that string in place.
    const std::string_view key = k->name;
    it = pending_.emplace(key, std::move(k)).first;
  }
  return *it->second;
}

void Registry::finalize(const Manifest& manifest) {
  manifest_ = &manifest;
  if (!pending_.empty()) {
    std::vector<std::string_view> missing;
    for (const auto& [name, k] : pending_) missing.push_back(name);
    // The map has no fixed order; sorting keeps the report the same from run to run.
    std::sort(missing.begin(), missing.end());
    for (std::string_view name : missing)
      std::fprintf(stderr, "skyshot: the game uses object '%.*s', but no kind has that name\n",
                   static_cast<int>(name.size()), name.data());
    std::abort();
  }
  std::vector<int> depths;
  for (auto& k : kinds_) {
    k->sprite = manifest.find(k->name);
    k->depth = k->sprite ? k->sprite->depth : 0;
    depths.push_back(k->depth);
    if (!k->options.overlapsWith.empty()) {
      const Kind* partner = find(k->options.overlapsWith);
      if (!partner)
        stop("skyshot: an object overlaps with '%.*s', but no kind has that name",
             k->options.overlapsWith);
      k->overlapPartner = partner->id;
    }
  }
  for (auto& k : kinds_)
    if (k->overlapPartner >= 0) kinds_[static_cast<size_t>(k->overlapPartner)]->isOverlapPartner = true;
  std::sort(depths.begin(), depths.end());
  depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
  // Equal depths share a rank: depths 5, -10, 5, 0 become the list -10, 0, 5 and give ranks 2, 0,
  // 2, 1.
  for (auto& k : kinds_)
    k->depthRank = static_cast<int>(std::lower_bound(depths.begin(), depths.end(), k->depth) -
                                    depths.begin());
  depthRanks_ = std::max<int>(1, static_cast<int>(depths.size()));
}

// Sees registered kinds only; a name still in pending_ gives nullptr.
const Kind* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : kinds_[static_cast<size_t>(it->second)].get();
}

const Kind& Registry::require(std::string_view name) const {
  const Kind* k = find(name);
  if (!k) stop("skyshot: no object '%.*s' is registered", name);
  return *k;
}

}  // namespace skyshot

#include "engine/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace skyshot {

void Registry::add(std::string name, std::function<std::unique_ptr<Instance>()> make,
                   KindOptions options) {
  auto kind = std::make_unique<Kind>();
  kind->id = static_cast<KindId>(kinds_.size());
  kind->name = std::move(name);
  kind->make = std::move(make);
  kind->options = std::move(options);
  if (byName_.count(kind->name)) {
    std::fprintf(stderr, "skyshot: object '%s' registered twice\n", kind->name.c_str());
    std::abort();
  }
  byName_.emplace(kind->name, kind->id);  // the key views the Kind's own string
  kinds_.push_back(std::move(kind));
}

void Registry::finalize(const Manifest& manifest) {
  manifest_ = &manifest;
  std::vector<int> depths;
  for (auto& k : kinds_) {
    k->sprite = manifest.find(k->name);
    k->depth = k->sprite ? k->sprite->depth : 0;
    depths.push_back(k->depth);
    if (!k->options.overlapsWith.empty()) {
      const Kind* partner = find(k->options.overlapsWith);
      k->overlapPartner = partner ? partner->id : -1;
    }
  }
  for (auto& k : kinds_)
    if (k->overlapPartner >= 0) kinds_[static_cast<size_t>(k->overlapPartner)]->isOverlapPartner = true;
  std::sort(depths.begin(), depths.end());
  depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
  for (auto& k : kinds_)
    k->depthRank = static_cast<int>(std::lower_bound(depths.begin(), depths.end(), k->depth) -
                                    depths.begin());
  depthRanks_ = std::max<int>(1, static_cast<int>(depths.size()));
}

const Kind* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : kinds_[static_cast<size_t>(it->second)].get();
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "engine/instance_store.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace skyshot {

namespace {

/// The memory of deleted instances, kept by size for the next instance of
/// that size. The game has a few dozen instance classes of a handful of
/// sizes, and runs on one thread. Fresh memory comes a batch of blocks at a
/// time, so that a level whose sky grows a little fuller than before still
/// finds a block ready.
class KeptMemory {
 public:
  void* take(size_t size) {
    std::vector<void*>& kept = blocksOf(size);
    if (kept.empty()) refill(kept, size);
    void* p = kept.back();
    kept.pop_back();
    return p;
  }
  void give(void* p, size_t size) { blocksOf(size).push_back(p); }

 private:
  static constexpr size_t kBatch = 64;
  struct Kept {
    size_t size;
    std::vector<void*> blocks;
  };
  std::vector<void*>& blocksOf(size_t size) {
    for (Kept& k : bySize_)
      if (k.size == size) return k.blocks;
    bySize_.push_back({size, {}});
    bySize_.back().blocks.reserve(kRoomFor);
    return bySize_.back().blocks;
  }
  static void refill(std::vector<void*>& kept, size_t size) {
    // Handed out from the front: blocks made one after another lie in order.
    auto* batch = static_cast<std::byte*>(::operator new(size * kBatch));
    for (size_t i = kBatch; i-- > 0;) kept.push_back(batch + i * size);
  }
  std::vector<Kept> bySize_;
};

KeptMemory& keptMemory() {
  static KeptMemory* kept = new KeptMemory;  // lives as long as the program
  return *kept;
}

}  // namespace

void* Instance::operator new(size_t size) {
  return kKeepsInstanceMemory ? keptMemory().take(size) : ::operator new(size);
}

void Instance::operator delete(void* p, size_t size) {
  if (kKeepsInstanceMemory)
    keptMemory().give(p, size);
  else
    ::operator delete(p);
}

InstanceStore::InstanceStore(size_t kinds) : byKind_(kinds) {
  all_.reserve(kRoomFor);
  for (std::vector<Instance*>& ofKind : byKind_) ofKind.reserve(kRoomForOneKind);
  slots_.reserve(kRoomFor);
  freeSlots_.reserve(kRoomFor);
}

void InstanceStore::add(Instance* in, size_t kind) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].instance = in;
  in->slot_ = slot;
  in->serial_ = nextSerial_++;
  all_.push_back(in);
  byKind_[kind].push_back(in);
}

Instance* InstanceStore::get(Handle h) const {
  if (!h.isValid() || h.slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.slot];
  if (s.generation != h.generation || !s.instance || s.instance->removed()) return nullptr;
  return s.instance;
}

void InstanceStore::freeSlot(uint32_t slot) {
  slots_[slot] = {nullptr, slots_[slot].generation + 1};
  freeSlots_.push_back(slot);
}

void InstanceStore::sweep() {
  auto removed = [](const Instance* in) { return in->removed(); };
  for (std::vector<Instance*>& ofKind : byKind_) std::erase_if(ofKind, removed);
  std::erase_if(all_, [this](Instance* in) {
    if (!in->removed()) return false;
    freeSlot(in->slot_);
    delete in;
    return true;
  });
}

void InstanceStore::clear() {
  for (Instance* in : all_) {
    freeSlot(in->slot_);
    delete in;
  }
  all_.clear();
  for (std::vector<Instance*>& ofKind : byKind_) ofKind.clear();
}

}  // namespace skyshot

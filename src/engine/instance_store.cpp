// SPDX-License-Identifier: MIT
#include "engine/instance_store.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace skyshot {

namespace {

/// Instance memory, handed out in creation order from blocks of 16 KB, so
/// that a block's instances lie one after another in the order the world
/// walks them. A block whose instances are all deleted is kept for later
/// ones: a running level takes nothing from the allocator. An instance far
/// larger than any of the game's comes from the ordinary heap.
class KeptMemory {
 public:
  void* take(size_t size) {
    size = roundUp(size);
    if (size > kLargest) return ::operator new(size);
    if (!current_ || used_ + size > kBlockSize) startBlock();
    ++current_->live;
    std::byte* p = reinterpret_cast<std::byte*>(current_) + used_;
    used_ += size;
    return p;
  }
  void give(void* p, size_t size) {
    if (roundUp(size) > kLargest) return ::operator delete(p);
    Block* block = blockOf(p);
    if (--block->live > 0) return;
    if (block == current_)
      used_ = kHeader;  // empty again: start over from its front
    else
      spare_.push_back(block);
  }

 private:
  static constexpr size_t kBlockSize = 16 * 1024;
  static constexpr size_t kAlign = alignof(std::max_align_t);
  struct Block {
    size_t live = 0;  // instances in it not yet deleted
  };
  static constexpr size_t kHeader = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;
  static constexpr size_t kLargest = (kBlockSize - kHeader) / 4;

  static size_t roundUp(size_t size) { return (size + kAlign - 1) / kAlign * kAlign; }
  static Block* blockOf(void* p) {
    return reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t{kBlockSize - 1});
  }
  void startBlock() {
    // A full block with instances still in it is left alone: the last of
    // them to be deleted puts it with the spares (see give). An empty one
    // is a spare now.
    if (current_ && current_->live == 0) spare_.push_back(current_);
    if (spare_.empty()) {
      current_ = new (::operator new(kBlockSize, std::align_val_t{kBlockSize})) Block;
    } else {
      current_ = spare_.back();
      spare_.pop_back();
    }
    used_ = kHeader;
  }

  Block* current_ = nullptr;
  size_t used_ = 0;
  std::vector<Block*> spare_;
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

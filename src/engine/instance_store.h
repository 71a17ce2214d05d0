// SPDX-License-Identifier: MIT
// Where the instances of the running room live: every instance in creation
// order, those of each kind, and the slots their handles name. A removed
// instance stays in the lists, marked, until the world sweeps them at the end
// of the frame; its slot then goes to a later instance with a new generation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/instance.h"

namespace skyshot {

/// Whether deleted instances leave their memory to the next of their size.
/// Not under AddressSanitizer: there instances come from the ordinary heap
/// and go back to it, so that a use after removal is still caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepsInstanceMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kKeepsInstanceMemory = false;
#else
inline constexpr bool kKeepsInstanceMemory = true;
#endif
#else
inline constexpr bool kKeepsInstanceMemory = true;
#endif

class InstanceStore {
 public:
  /// Room for `kinds` kinds of instances.
  explicit InstanceStore(size_t kinds);
  ~InstanceStore() { clear(); }
  InstanceStore(const InstanceStore&) = delete;
  InstanceStore& operator=(const InstanceStore&) = delete;

  /// Takes ownership of a new instance of kind `kind`: gives it a slot and
  /// the next serial, and puts it last in creation order.
  void add(Instance* in, size_t kind);
  /// The instance behind a handle, or nullptr once it is removed.
  Instance* get(Handle h) const;
  /// The handle of an instance of this store.
  Handle handleOf(const Instance& in) const { return {in.slot_, slots_[in.slot_].generation}; }

  /// Every instance, removed ones too until the next sweep, in creation order.
  const std::vector<Instance*>& all() const { return all_; }
  /// The instances of one kind, likewise.
  const std::vector<Instance*>& ofKind(size_t kind) const { return byKind_[kind]; }

  /// Drops the removed instances from the lists and deletes them; their slots
  /// are free for later ones. Other lists holding them must be swept first.
  void sweep();
  /// Deletes every instance (a room ends); no handle of them reaches anything.
  void clear();

 private:
  struct Slot {
    Instance* instance = nullptr;
    uint32_t generation = 0;
  };
  void freeSlot(uint32_t slot);

  std::vector<Instance*> all_;
  std::vector<std::vector<Instance*>> byKind_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  uint64_t nextSerial_ = 1;
};

}  // namespace skyshot

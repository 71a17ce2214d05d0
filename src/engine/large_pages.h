// Memory for the few big arrays of a crowded room (its instances, its draw
// commands) in regions that the system may back with huge pages, so that a
// walk over them needs few address translations. Where the system has no
// such advice, they are ordinary allocations.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace skyshot {

#if defined(MADV_HUGEPAGE)
inline constexpr bool kLargePages = true;
#else
inline constexpr bool kLargePages = false;
#endif
/// The size of a huge page on the machines the game runs on.
inline constexpr size_t kLargePageBytes = size_t{2} << 20;

/// `bytes` (a multiple of kLargePageBytes) aligned to a huge page, which the
/// system is asked to back with huge pages (only advice: it may not).
inline void* allocateLargePages(size_t bytes) {
  void* p = ::operator new (bytes, std::align_val_t{kLargePageBytes});
#if defined(MADV_HUGEPAGE)
  madvise(p, bytes, MADV_HUGEPAGE);
#endif
  return p;
}
inline void freeLargePages(void* p) {
  ::operator delete (p, std::align_val_t{kLargePageBytes});
}

/// An allocator for a vector that may grow big: storage of a huge page or
/// more comes in whole huge pages, smaller storage as usual.
template <class T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) {}
  /// The bytes taken for n elements in huge pages; 0 for ordinary storage.
  static size_t largeBytes(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (!kLargePages || bytes < kLargePageBytes) return 0;
    return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
  }
  T* allocate(size_t n) {
    if (const size_t large = largeBytes(n)) return static_cast<T*>(allocateLargePages(large));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) {
    if (largeBytes(n)) return freeLargePages(p);
    std::allocator<T>().deallocate(p, n);
  }
  friend bool operator==(LargePageAllocator, LargePageAllocator) { return true; }
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The game's random source: a small seeded generator of our own (PCG32), so that
// one seed replays the same game on every platform and standard library.
#pragma once

#include <cstdint>

namespace skyshot {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }

  void reseed(uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
  }

  /// The whole state: a generator set to it draws what this one draws next.
  uint64_t state() const { return state_; }
  void setState(uint64_t state) { state_ = state; }

  /// A uniform 32-bit number.
  uint32_t next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + kIncrement;
    auto xorshifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
    auto rot = static_cast<uint32_t>(old >> 59U);
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
  }

  /// A uniform whole number from 0 to n inclusive (n >= 0), without modulo bias.
  int upTo(int n) {
    if (n <= 0) return 0;
    const uint32_t range = static_cast<uint32_t>(n) + 1U;
    const uint32_t limit = (0xFFFFFFFFU / range) * range;  // reject the uneven tail
    uint32_t r = next();
    while (r >= limit) r = next();
    return static_cast<int>(r % range);
  }

 private:
  static constexpr uint64_t kIncrement = 1442695040888963407ULL;
  uint64_t state_ = 0;
};

}  // namespace skyshot

// A running level reaches no allocator once it is under way: instances come
// from the world's pool, the lists, the draw commands and the HUD's numbers
// reuse their storage. Every allocation of the program is counted here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "game/variables.h"
#include "backends/memory_ini_store.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/world.h"
#include "game/game.h"
#include "game/game_access.h"

namespace {
long long gAllocations = 0;
long long gAlignedAllocations = 0;  // the world's pool takes its chunks this way
}  // namespace

// The replacements hand out malloc's blocks and give them back to free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The no-throw form too (std::stable_sort's scratch buffer uses it): every
// block that reaches the deletes above must have come from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++gAllocations;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
  ++gAlignedAllocations;
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace skyshot {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the world's instances come from the checked heap then
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

TEST(FrameAllocations, ALevelInFullPlayAllocatesNothing) {
  if (!kPooled) GTEST_SKIP() << "under AddressSanitizer every instance is a heap allocation";
  NullServices null;
  MemoryIniStore store;
  const Platform platform{.audio = &null, .ads = &null, .browser = &null, .haptics = &null,
                          .display = &null, .store = &store, .trace = &null, .saveDir = "/save"};
  Game game(platform, 7);
  World& w = GameAccess::world(game);
  ASSERT_TRUE(game.start("lvl16"));
  for (int i = 0; i < 1000 && !w.firstActive(w.registry().require("o_btn_start")); ++i) game.frame();
  game.press(480, 300);
  game.release(480, 300);
  // Taps about every fourth frame, mostly in the flight band; the clock and
  // the gun never run out.
  Random taps(3);
  long long kills = 0;
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Globals& g = w.g();
      if (g[var::TIMER] < 100) g[var::TIMER] = 1000;
      if (g[var::SHOOTER] < 100) g[var::SHOOTER] = 1000;
      if (taps.upTo(3) == 0) {
        const double x = taps.upTo(800), y = 150 + taps.upTo(300);
        game.press(x, y);
        game.release(x, y);
      }
      const long long before = g[var::BONUS];
      game.frame();
      if (w.g()[var::BONUS] != before) ++kills;
    }
  };
  play(3000);  // the sky fills up, storage grows to what the level needs
  ASSERT_EQ(w.roomName(), "lvl16");
  const long long killsBefore = kills;
  const long long before = gAllocations;
  play(3000);
  EXPECT_EQ(gAllocations - before, 0);
  EXPECT_EQ(w.roomName(), "lvl16");
  EXPECT_GT(kills, killsBefore) << "the taps hit flyers, so flyers died and new ones came";
}

// One instance in every thousand outlives the rest, which go only after more
// of them were made than a chunk of the pool holds: each long-lived one keeps
// a chunk in use, but a chunk is filled again once it is mostly free, so that
// memory follows what lives, not what was made.
TEST(FrameAllocations, LongLivedInstancesAmongShortLivedOnesKeepFewChunks) {
  if (!kPooled) GTEST_SKIP() << "under AddressSanitizer every instance is a heap allocation";
  struct Plain final : Instance {
    char payload[40] = {};
  };
  constexpr int kRounds = 1000, kMade = 1000;
  std::vector<Instance*> kept, brief;
  kept.reserve(kRounds);
  brief.reserve(kMade);
  const long long before = gAlignedAllocations;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kMade; ++i) brief.push_back(new Plain);
    const auto keep = static_cast<size_t>(round * 7 % kMade);
    kept.push_back(brief[keep]);
    brief.erase(brief.begin() + static_cast<std::ptrdiff_t>(keep));
    for (Instance* in : brief) delete in;
    brief.clear();
  }
  // 1,000 instances of about 128 bytes live, two chunks' worth; a thousand
  // more are made at a time, which takes three.
  EXPECT_LE(gAlignedAllocations - before, 16);
  for (Instance* in : kept) delete in;
}

}  // namespace
}  // namespace skyshot

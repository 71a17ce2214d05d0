// SPDX-License-Identifier: MIT
// A running level reaches no allocator once it is under way: instances reuse
// the memory of removed ones, the lists, the draw commands and the HUD's
// numbers reuse their storage. Every allocation of the program is counted here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "game/variables.h"
#include "backends/memory_ini_store.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/instance_store.h"
#include "engine/stage.h"
#include "game/game.h"
#include "game/game_access.h"

namespace {
long long gAllocations = 0;
long long gAlignedAllocations = 0;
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

TEST(FrameAllocations, ALevelInFullPlayAllocatesNothing) {
  if (!kKeepsInstanceMemory) GTEST_SKIP() << "under AddressSanitizer every instance is a heap allocation";
  NullServices null;
  MemoryIniStore store;
  const Platform platform{.audio = &null, .ads = &null, .browser = &null, .haptics = &null,
                          .display = &null, .store = &store, .trace = &null, .saveDir = "/save"};
  Game game(platform, 7);
  Stage& w = GameAccess::world(game);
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

// Instances made one after another lie one after another in memory, and
// the memory of deleted ones goes to later instances: making and removing
// instances over and over, as a level does, takes memory from the allocator
// only for the most that lived at once.
TEST(FrameAllocations, DeletedInstancesLeaveTheirMemoryToLaterOnes) {
  if (!kKeepsInstanceMemory) GTEST_SKIP() << "under AddressSanitizer every instance is a heap allocation";
  struct Small final : Instance {
    char payload[8] = {};
  };
  struct Large final : Instance {
    char payload[200] = {};
  };
  std::vector<Instance*> live;
  live.reserve(64);
  auto churn = [&] {
    for (int i = 0; i < 32; ++i) live.push_back(new Small), live.push_back(new Large);
    for (Instance* in : live) delete in;
    live.clear();
  };
  churn();  // the first round takes what the most at once need
  const long long before = gAllocations;
  for (int round = 0; round < 100; ++round) churn();
  EXPECT_EQ(gAllocations - before, 0);

  Instance* small = new Small;
  Instance* large = new Large;
  EXPECT_GT(reinterpret_cast<uintptr_t>(large), reinterpret_cast<uintptr_t>(small))
      << "made later, lies further on: the world walks instances in the order they were made";
  delete large;
  delete small;
  Instance* again = new Small;
  EXPECT_EQ(again, small) << "the memory given back is handed out again";
  delete again;
}

// Random making and deleting of instances of many sizes, a few of them far
// larger than any of the game's: no instance's memory is ever handed to
// another while it lives. Each instance fills its bytes with its own mark and
// finds them intact when it is deleted.
TEST(FrameAllocations, NoTwoLiveInstancesShareMemory) {
  struct Marked : Instance {
    explicit Marked(unsigned char m) : mark(m) {}
    unsigned char mark;
    virtual size_t bytes() const = 0;
    virtual unsigned char* data() = 0;
    void fill() { std::fill(data(), data() + bytes(), mark); }
    bool intact() {
      return std::all_of(data(), data() + bytes(), [&](unsigned char c) { return c == mark; });
    }
  };
  auto make = [](int size, unsigned char mark) -> Marked* {
    auto build = [&]<size_t N>() -> Marked* {
      struct Sized final : Marked {
        using Marked::Marked;
        unsigned char payload[N];
        size_t bytes() const override { return N; }
        unsigned char* data() override { return payload; }
      };
      Marked* m = new Sized(mark);
      m->fill();
      return m;
    };
    switch (size) {
      case 0: return build.template operator()<8>();
      case 1: return build.template operator()<40>();
      case 2: return build.template operator()<200>();
      case 3: return build.template operator()<1000>();
      default: return build.template operator()<9000>();
    }
  };
  Random rnd(11);
  std::vector<Marked*> live;
  for (int op = 0; op < 20000; ++op) {
    if (live.empty() || rnd.upTo(99) < 52) {
      const int size = rnd.upTo(99) < 2 ? 4 : rnd.upTo(3);
      live.push_back(make(size, static_cast<unsigned char>(op)));
    } else {
      const size_t at = static_cast<size_t>(rnd.upTo(static_cast<int>(live.size()) - 1));
      ASSERT_TRUE(live[at]->intact()) << "instance " << at << " was overwritten";
      delete live[at];
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  for (Marked* m : live) {
    EXPECT_TRUE(m->intact());
    delete m;
  }
}

}  // namespace
}  // namespace skyshot

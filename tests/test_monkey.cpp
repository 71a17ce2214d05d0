// SPDX-License-Identifier: MIT
// A monkey at the screen: random taps, presses and releases over every room,
// following wherever they lead, while the game's invariants are checked after
// every frame. Seeded, so a failure replays.
//
// A longer or different soak: SKYSHOT_MONKEY_FRAMES (frames per visit of each
// room, 4600 unless set) and SKYSHOT_MONKEY_SEED (mixed into each room's seed,
// 0 unless set), e.g.
//   SKYSHOT_MONKEY_FRAMES=100000 SKYSHOT_MONKEY_SEED=7 build/bin/skyshot_tests --gtest_filter=*Monkey*
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "game/level/catalogue.h"

namespace skyshot::test {
namespace {

constexpr int kVisits = 10;            // starts of the room under test
constexpr int kFramesPerVisit = 4600;  // 46,000 frames per room, over a million in all

/// A whole number from the environment, or fallback when unset or not one.
long long fromEnvironment(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  return *end == '\0' && v >= 0 ? v : fallback;
}
constexpr int kInstanceCap = 5000;     // far above anything the game should reach

bool isTile(std::string_view name) {
  return name.size() == 3 && name[0] == 'o' && std::isdigit(static_cast<unsigned char>(name[1])) &&
         std::isdigit(static_cast<unsigned char>(name[2]));
}

std::vector<std::string> allRooms() {
  std::vector<std::string> rooms = {"menu", "seasons", "mountains", "tropics", "sity", "desert"};
  for (const LevelRecord& lv : levels()) rooms.emplace_back(lv.room);
  return rooms;
}

class MonkeyTest : public GameFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  struct Census {
    int all = 0, tiles = 0, slots = 0;
  };
  Census census() const {
    Census c;
    game_.world().forEachInstance([&](const Instance& in) {
      ++c.all;
      if (isTile(in.object())) ++c.tiles;
      if (in.object().substr(0, 5) == "stars") ++c.slots;
    });
    return c;
  }

  /// Queues this frame's input, if any; true when something was queued.
  bool monkeyInput() {
    if (pendingRelease_) {
      game().release(rx_, ry_);
      pendingRelease_ = false;
      return true;
    }
    std::uniform_real_distribution<double> chance(0, 1);
    if (chance(rng_) > 0.3) return false;
    double x, y;
    const double mode = chance(rng_);
    if (mode < 0.6 && pickTarget(x, y)) {
      // Right on something that has art: a button, a bird, a tile.
      std::uniform_real_distribution<double> jitter(-8, 8);
      x += jitter(rng_);
      y += jitter(rng_);
    } else {
      x = std::uniform_real_distribution<double>(0, 960)(rng_);
      y = std::uniform_real_distribution<double>(0, 540)(rng_);
    }
    game().press(x, y);
    if (mode < 0.85) {
      game().release(x, y);
    } else {
      // Held, and let go somewhere else in the next frame.
      pendingRelease_ = true;
      rx_ = std::uniform_real_distribution<double>(0, 960)(rng_);
      ry_ = std::uniform_real_distribution<double>(0, 540)(rng_);
    }
    ++presses_;
    return true;
  }
  bool pickTarget(double& x, double& y) {
    targets_.clear();
    w().forEachInstance([&](const Instance& in) {
      if (in.active() && in.kind().sprite) targets_.push_back(&in);
    });
    if (targets_.empty()) return false;
    const Instance* t =
        targets_[std::uniform_int_distribution<size_t>(0, targets_.size() - 1)(rng_)];
    x = t->x;
    y = t->y;
    return true;
  }

  std::mt19937 rng_;
  std::vector<const Instance*> targets_;
  bool pendingRelease_ = false;
  double rx_ = 0, ry_ = 0;
  long presses_ = 0;
};

TEST_P(MonkeyTest, RandomInputNeverBreaksTheGame) {
  const std::string& room = GetParam();
  const long long framesPerVisit = fromEnvironment("SKYSHOT_MONKEY_FRAMES", kFramesPerVisit);
  const auto seed = static_cast<unsigned long long>(fromEnvironment("SKYSHOT_MONKEY_SEED", 0));
  rng_.seed(static_cast<unsigned>(std::hash<std::string>{}(room) ^ (seed * 0x9E3779B97F4A7C15ULL)));
  RecordProperty("frames_per_visit", std::to_string(framesPerVisit));
  RecordProperty("seed", std::to_string(seed));
  std::map<std::string, int> most;  // the most instances seen in each room
  long frames = 0, switches = 0;
  for (int visit = 0; visit < kVisits; ++visit) {
    start(room);
    pendingRelease_ = false;
    for (long long f = 0; f < framesPerVisit; ++f) {
      const std::string before(w().roomName());
      const Census was = census();
      const bool input = monkeyInput();
      steps(1);
      ++frames;
      recorder().take();  // keep the event log from growing over the run

      const std::string now(w().roomName());
      ASSERT_FALSE(now.empty());
      if (now != before) ++switches;
      const Census is = census();
      ASSERT_LE(is.all, kInstanceCap) << now << " frame " << f;
      ASSERT_LE(is.tiles, 2) << now << " frame " << f;
      ASSERT_LE(is.slots, 12) << now << " frame " << f;
      ASSERT_FALSE(store().isOpen()) << now << " frame " << f;
      // Away from the levels (whose spawners bring flyers by themselves)
      // only a press makes a room hold more than it did.
      if (!input && now == before && !levelOfRoom(now)) {
        ASSERT_LE(is.all - is.tiles, was.all - was.tiles) << now << " frame " << f;
      }
      most[now] = std::max(most[now], is.all);
    }
  }
  EXPECT_EQ(store().misuses(), 0);
  std::string summary;
  for (const auto& [name, n] : most) summary += " " + name + ":" + std::to_string(n);
  std::printf("[ monkey   ] %s: %ld frames, %ld presses, %ld room switches; most instances%s\n",
              room.c_str(), frames, presses_, switches, summary.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, MonkeyTest, ::testing::ValuesIn(allRooms()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace skyshot::test

// SPDX-License-Identifier: MIT
// The synthesised click and shot: their length, loudness, shape and sameness
// from run to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backends/sound_synth.h"

namespace skyshot {
namespace {

double rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// The share of the signal's energy that lies near `freq` (Goertzel).
double energyAt(const std::vector<int16_t>& s, double freq, int rate) {
  const double w = 2 * 3.141592653589793 * freq / rate;
  double s1 = 0, s2 = 0, total = 0;
  for (int16_t v : s) {
    const double x = v / 32768.0;
    const double s0 = x + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
    total += x * x;
  }
  const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  return total > 0 ? power / (total * static_cast<double>(s.size())) : 0;
}

struct Expect {
  int id;
  double minMs, maxMs;
  int minPeak, maxPeak;
};

class SoundTest : public ::testing::TestWithParam<Expect> {};

TEST_P(SoundTest, HasItsLengthAndLoudnessWithoutClicksAtTheEnds) {
  const Expect e = GetParam();
  for (int rate : {44100, 48000}) {
    const auto s = synthesizeSound(e.id, rate);
    const double ms = 1000.0 * static_cast<double>(s.size()) / rate;
    EXPECT_GE(ms, e.minMs) << rate;
    EXPECT_LE(ms, e.maxMs) << rate;
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GE(peak, e.minPeak);
    EXPECT_LE(peak, e.maxPeak);  // headroom: never clipped at full scale
    ASSERT_FALSE(s.empty());
    EXPECT_LT(std::abs(s.front()), 2000);  // starts from silence
    EXPECT_EQ(s.back(), 0);                // and fades out to it: no pop
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundTest,
                         ::testing::Values(Expect{0, 30, 50, 4000, 16000},       // soft tick
                                           Expect{1, 120, 180, 20000, 30000}));  // punchy shot

TEST(Sound, SameSamplesEveryTime) {
  for (int id : {0, 1}) EXPECT_EQ(synthesizeSound(id), synthesizeSound(id)) << id;
  EXPECT_NE(synthesizeSound(0), synthesizeSound(1));
}

TEST(Sound, ShotDecaysFastAndThumps) {
  const int rate = 44100;
  const auto shot = synthesizeSound(1, rate);
  const size_t ms30 = 30 * rate / 1000;
  EXPECT_LT(rms(shot, shot.size() - ms30, shot.size()), 0.1 * rms(shot, 0, ms30));
  // A low thump under the noise: far more energy near 80 Hz than the click has.
  const auto click = synthesizeSound(0, rate);
  EXPECT_GT(energyAt(shot, 80, rate), 20 * energyAt(click, 80, rate));
}

TEST(Sound, UnknownSoundsAndRatesGiveNothing) {
  EXPECT_TRUE(synthesizeSound(2).empty());
  EXPECT_TRUE(synthesizeSound(-1).empty());
  EXPECT_TRUE(synthesizeSound(0, 0).empty());
}

}  // namespace
}  // namespace skyshot

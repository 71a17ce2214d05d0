// SPDX-License-Identifier: MIT
#include "backends/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace skyshot {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A tiny xorshift noise source with a fixed seed: the same hiss every run.
class Noise {
 public:
  /// A uniform value in [-1, 1).
  double next() {
    state_ ^= state_ << 13U;
    state_ ^= state_ >> 17U;
    state_ ^= state_ << 5U;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_ = 0x9E3779B9U;
};

// Scales the samples so that the loudest one reaches `peak` (of full scale),
// fades the last `fadeSeconds` out to silence and converts to 16 bits.
std::vector<int16_t> finish(std::vector<double>& wave, double peak, double fadeSeconds, int rate) {
  double loudest = 0;
  for (double s : wave) loudest = std::max(loudest, std::abs(s));
  const double gain = loudest > 0 ? peak / loudest : 0;
  const auto fade = std::min(wave.size(), static_cast<size_t>(fadeSeconds * rate));
  std::vector<int16_t> out(wave.size());
  for (size_t i = 0; i < wave.size(); ++i) {
    double s = wave[i] * gain;
    const size_t left = wave.size() - 1 - i;
    if (left < fade) s *= static_cast<double>(left) / static_cast<double>(fade);
    out[i] = static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
  }
  return out;
}

// The click: a soft, bright tick of 40 ms (two sine partials and a breath of
// noise, all dying away within a few milliseconds).
std::vector<int16_t> click(int rate) {
  const auto n = static_cast<size_t>(0.040 * rate);
  std::vector<double> wave(n);
  Noise noise;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double attack = std::min(1.0, t / 0.0005);
    const double tone = std::sin(kTwoPi * 2000.0 * t) + 0.45 * std::sin(kTwoPi * 3300.0 * t);
    wave[i] = attack * (tone * std::exp(-t / 0.006) + 0.3 * noise.next() * std::exp(-t / 0.002));
  }
  return finish(wave, 0.35, 0.004, rate);
}

// The shot: a burst of low-passed noise with a fast decay (the crack) over a
// sine that sweeps down from about 160 Hz to 50 Hz (the thump), 150 ms in all,
// gently saturated for punch.
std::vector<int16_t> shot(int rate) {
  const auto n = static_cast<size_t>(0.150 * rate);
  std::vector<double> wave(n);
  Noise noise;
  const double smoothing = 1.0 - std::exp(-kTwoPi * 3500.0 / rate);  // one-pole low-pass
  double filtered = 0;
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    filtered += smoothing * (noise.next() - filtered);
    const double crack = filtered * std::exp(-t / 0.018) * std::min(1.0, t / 0.0008);
    const double freq = 50.0 + 110.0 * std::exp(-t / 0.030);
    phase += kTwoPi * freq / rate;
    const double thump = std::sin(phase) * std::exp(-t / 0.035) * std::min(1.0, t / 0.002);
    wave[i] = std::tanh(2.2 * (1.6 * crack + 0.9 * thump));
  }
  return finish(wave, 0.85, 0.008, rate);
}

}  // namespace

std::vector<int16_t> synthesizeSound(int id, int sampleRate) {
  if (sampleRate <= 0) return {};
  switch (id) {
    case static_cast<int>(SoundId::Click):
      return click(sampleRate);
    case static_cast<int>(SoundId::Shot):
      return shot(sampleRate);
    default:
      return {};
  }
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The game's two sounds, made in code at start-up: no sound files to ship.
// Plain C++ (no audio library), so every shell can feed the same samples to
// its own audio output.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/services.h"

namespace skyshot {

/// The sample rate the sounds are made for by default.
inline constexpr int kSoundRate = 44100;

/// The numbered sounds of the music channel.
enum class SoundId : int { Click = kClickSound, Shot = kShotSound };

/// 16-bit mono samples of sound `id` (0 the click, 1 the shot) at `sampleRate`;
/// the same numbers on every run. An unknown id gives no samples.
std::vector<int16_t> synthesizeSound(int id, int sampleRate = kSoundRate);

}  // namespace skyshot

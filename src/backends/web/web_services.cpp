// SPDX-License-Identifier: MIT
#include "backends/web/web_services.h"

#include "backends/sound_synth.h"
#include "backends/web/web_host.h"

namespace skyshot {

// ---- sound ------------------------------------------------------------------

WebAudio::WebAudio(WebEvents& events) : events_(events) {
  for (int id : {static_cast<int>(SoundId::Click), static_cast<int>(SoundId::Shot)}) {
    const std::vector<int16_t> samples = synthesizeSound(id, kSoundRate);
    // The pointer is good only until this turn of the loop ends, when the vector frees its
    // samples.
    webhost::setSound(id, samples.data(), samples.size(), kSoundRate);
  }
}

void WebAudio::play(int sound) {
  events_.sound(sound);
  webhost::playSound(sound);
}

// ---- ads --------------------------------------------------------------------

void WebAds::show(int slot, double x, double y) {
  events_.adShow(slot, x, y);
  // A slot outside 0 to kSlots - 1 is still logged above but leaves slots_ untouched.
  if (slot >= 0 && slot < kSlots) slots_[static_cast<size_t>(slot)] = Slot{true, x, y};
}

void WebAds::hide(int slot) {
  events_.adHide(slot);
  // Only the flag falls: x and y keep the last shown position until the next show() replaces them.
  if (slot >= 0 && slot < kSlots) slots_[static_cast<size_t>(slot)].shown = false;
}

// ---- links, haptics, display -------------------------------------------------

void WebBrowser::open(std::string_view url) {
  events_.url(url);
  // An address that fails the check has already been logged, so the log holds requests, not opened
  // windows.
  if (isSafeWebAddress(url)) webhost::openUrl(url);
}

void WebHaptics::play(int effect) {
  constexpr int kBuzzMilliseconds = 40;
  events_.haptic(effect);
  // Any other effect is logged and nothing more.
  if (effect == kTapHaptic) webhost::vibrate(kBuzzMilliseconds);
}

int WebDisplay::width() const {
  const int w = webhost::windowWidth();
  // A width of 0 or less gives the room's width instead.
  return w > 0 ? w : kRoomWidth;
}

}  // namespace skyshot

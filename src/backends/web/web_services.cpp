#include "backends/web/web_services.h"

#include "backends/sound_synth.h"
#include "backends/web/web_host.h"

namespace skyshot {

// ---- events -----------------------------------------------------------------

Event& WebEvents::push(Event::Kind kind, int id) {
  if (events_.size() >= kMaxEvents)  // nobody is reading: keep the newer half
    events_.erase(events_.begin(), events_.begin() + static_cast<long>(kMaxEvents / 2));
  Event& e = events_.emplace_back();
  e.kind = kind;
  e.frame = clock_ ? clock_() : 0;
  e.id = id;
  return e;
}

EventLog WebEvents::take() {
  EventLog out;
  out.swap(events_);
  return out;
}

void WebEvents::storeRead(std::string_view key, long long value) {
  Event& e = push(Event::Kind::StoreRead);
  e.text = key;
  e.value = value;
}

void WebEvents::storeWrite(std::string_view key, long long value) {
  Event& e = push(Event::Kind::StoreWrite);
  e.text = key;
  e.value = value;
}

// ---- sound ------------------------------------------------------------------

WebAudio::WebAudio(WebEvents& events) : events_(events) {
  for (int id : {static_cast<int>(SoundId::Click), static_cast<int>(SoundId::Shot)}) {
    const std::vector<int16_t> samples = synthesizeSound(id, kSoundRate);
    webhost::setSound(id, samples.data(), samples.size(), kSoundRate);
  }
}

void WebAudio::play(int sound) {
  events_.push(Event::Kind::Sound, sound);
  webhost::playSound(sound);
}

// ---- ads --------------------------------------------------------------------

void WebAds::show(int slot, double x, double y) {
  Event& e = events_.push(Event::Kind::AdShow, slot);
  e.x = x;
  e.y = y;
  if (slot >= 0 && slot < kSlots) slots_[static_cast<size_t>(slot)] = Slot{true, x, y};
}

void WebAds::hide(int slot) {
  events_.push(Event::Kind::AdHide, slot);
  if (slot >= 0 && slot < kSlots) slots_[static_cast<size_t>(slot)].shown = false;
}

// ---- links, haptics, display -------------------------------------------------

void WebBrowser::open(std::string_view url) {
  events_.push(Event::Kind::Url).text = url;
  if (isSafeWebAddress(url)) webhost::openUrl(url);
}

void WebHaptics::play(int effect) {
  constexpr int kBuzzMilliseconds = 40;
  events_.push(Event::Kind::Haptic, effect);
  if (effect == kTapHaptic) webhost::vibrate(kBuzzMilliseconds);
}

int WebDisplay::width() const {
  const int w = webhost::windowWidth();
  return w > 0 ? w : kRoomWidth;
}

}  // namespace skyshot

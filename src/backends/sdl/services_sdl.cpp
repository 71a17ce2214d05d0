// SPDX-License-Identifier: MIT
#include "backends/sdl/services_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include "backends/sdl/painter.h"
#include "backends/sound_synth.h"

namespace skyshot {

// ---- sound ------------------------------------------------------------------

namespace {

#ifdef __linux__
// Serves sound, ad slots, web links, controller rumble and the window width through SDL. Sound and
// rumble fall silent when their device is absent: play needs the device that open obtained, and
// rumble needs a controller, which handleEvent replaces as pads come and go. Showing or hiding an
// ad only records its state, and nothing appears until draw paints the shown slots. Sound and
// haptics each hold a reference on their SDL subsystem and give it back when destroyed.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints its own complaints on stderr when there is no sound card; SDL's
// error says the same in one line. SDL loads ALSA itself, so look it up the
// same way and silence its error printer (nothing happens without ALSA).
void silenceAlsa() {
#ifdef __linux__
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY)) {
    if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
      reinterpret_cast<int (*)(Handler)>(set)(quietAlsa);
    // Left loaded on purpose: the handler must stay in place while SDL uses ALSA.
  }
#endif
}

}  // namespace

void SdlAudio::open() {
  if (opened_) return;
  // Set before anything can fail, so a machine without sound is tried once and gets one message.
  opened_ = true;
  // Has to come before the audio subsystem starts, since probing for a device is what makes ALSA
  // complain.
  silenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "skyshot: no sound (%s); playing silent\n", SDL_GetError());
    return;
  }
  // The callback stays null, which puts the device in queue mode; SDL_QueueAudio in play depends
  // on that.
  SDL_AudioSpec want{};
  want.freq = kSoundRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // short buffers: the shot follows the tap at once
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if it must
  if (device_ == 0) {
    std::fprintf(stderr, "skyshot: no sound (%s); playing silent\n", SDL_GetError());
    // Given back here because the destructor quits the subsystem only when a device was opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Each sound is stored at the index equal to its id, which play relies on.
  for (int id = 0; id < kSoundCount; ++id) sounds_.push_back(synthesizeSound(id, kSoundRate));
  // SDL opens devices paused; from here on an empty queue simply plays silence.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudio::play(int sound) {
  if (device_ == 0 || muted_ || sound < 0 || sound >= static_cast<int>(sounds_.size())) return;
  // A copy is scaled, so the stored sound keeps full level and later volume changes lose nothing.
  std::vector<int16_t> samples = sounds_[static_cast<size_t>(sound)];
  // Volume runs from 0 to 10: at 5 a sample of 12000 becomes 6000, and at 10 it is unchanged.
  for (int16_t& s : samples) s = static_cast<int16_t>(s * volume_ / 10);
  SDL_ClearQueuedAudio(device_);  // the one channel: what plays stops
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

void SdlAudio::setVolume(int volume) { volume_ = std::clamp(volume, 0, 10); }

void SdlAudio::setMuted(bool muted) {
  muted_ = muted;
  // Cuts off the sound in progress; it does not resume on unmuting, since the queue is gone.
  if (muted_ && device_ != 0) SDL_ClearQueuedAudio(device_);
}

// ---- ads --------------------------------------------------------------------

SdlAds::Size SdlAds::slotSize(int slot) {
  switch (slot) {
    case kAdSlotLoading:
      return {360, 60};
    default:
      return {320, 50};
  }
}

void SdlAds::show(int slot, double x, double y) {
  if (slot < 0 || slot >= kSlots) return;
  // Showing a slot that is already shown just moves it.
  slots_[static_cast<size_t>(slot)] = Slot{true, x, y};
}

void SdlAds::hide(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  slots_[static_cast<size_t>(slot)].shown = false;
}

bool SdlAds::shown(int slot) const {
  return slot >= 0 && slot < kSlots && slots_[static_cast<size_t>(slot)].shown;
}

void SdlAds::draw(SDL_Renderer* renderer, Painter& painter, double pixelRatio) const {
  for (int slot = 0; slot < kSlots; ++slot) {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    if (!s.shown) continue;
    const Size size = slotSize(slot);
    // Position and size are both scaled to output pixels: at a ratio of 2, a 320 x 50 slot at
    // (100, 10) covers 640 x 100 at (200, 20).
    const SDL_FRect r{static_cast<float>(s.x * pixelRatio), static_cast<float>(s.y * pixelRatio),
                      static_cast<float>(size.w * pixelRatio),
                      static_cast<float>(size.h * pixelRatio)};
    // Without blending, SDL would ignore the alpha of 235 and the picture would not show through
    // the panel.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 28, 36, 64, 235);
    SDL_RenderFillRectF(renderer, &r);
    SDL_SetRenderDrawColor(renderer, 255, 200, 60, 255);
    SDL_RenderDrawRectF(renderer, &r);
    const char* text = "SKYSHOT  \xc2\xb7  more games soon";
    int tw = 0, th = 0;
    // Measured first so the text can be centred: 400 pixels of text in a 640 pixel box start 120
    // pixels in. Wider text sticks out equally on both sides.
    painter.measureText(kLabelFont, text, tw, th);
    painter.drawOverlayText(kLabelFont, text, r.x + (r.w - static_cast<float>(tw)) / 2,
                            r.y + (r.h - static_cast<float>(th)) / 2, Rgb{255, 230, 160});
  }
}

// ---- browser ----------------------------------------------------------------

void SdlBrowser::open(std::string_view url) {
  if (!isSafeWebAddress(url)) return;
  // A string_view need not end in a null character, which SDL_OpenURL requires.
  const std::string address(url);
  // SDL starts the desktop's URL opener directly (no shell in between).
  if (SDL_OpenURL(address.c_str()) != 0)
    std::fprintf(stderr, "skyshot: cannot open %s: %s\n", address.c_str(), SDL_GetError());
}

// ---- haptics ----------------------------------------------------------------

SdlHaptics::SdlHaptics() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (started_) openFirst();
}

SdlHaptics::~SdlHaptics() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::openFirst() {
  // Stops at the first controller that opens; one that fails to open leaves pad_ null, so the
  // search goes on.
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
}

void SdlHaptics::play(int effect) {
  if (effect != kTapHaptic || !pad_) return;
  // Strengths are out of 0xFFFF, about 37% for the low-frequency motor and 75% for the high one,
  // for 80 milliseconds.
  SDL_GameControllerRumble(pad_, 0x6000, 0xC000, 80);
}

// Takes a new controller only while none is held. On removal, the event's id is compared with the
// held pad's instance id, so unplugging another controller changes nothing.
void SdlHaptics::handleEvent(const SDL_Event& event) {
  if (!started_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED && !pad_) {
    openFirst();
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && pad_ &&
             SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == event.cdevice.which) {
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    // Falls back to another controller that is still connected, if there is one.
    openFirst();
  }
}

// ---- display ----------------------------------------------------------------

int SdlDisplay::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // The size stays 0 when SDL cannot read the window, so the room's width is returned and callers
  // never get zero.
  return w > 0 ? w : kRoomWidth;
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "backends/web/web_host.h"

#include <emscripten/emscripten.h>

// Each call hands its numbers to the page's host object (Module.host); strings
// cross as pointer and length. The host is set before the module starts.

// clang-format off
EM_JS(void, sky_add_sprite_file, (int id, const char* file, int len), {
  Module.host.addSpriteFile(id, UTF8ToString(file, len));
});
EM_JS(int, sky_canvas_width, (), { return Module.host.canvasWidth(); });
EM_JS(int, sky_canvas_height, (), { return Module.host.canvasHeight(); });
// Returned as a double because ratios such as 1.5 are common and an int would drop the fraction.
EM_JS(double, sky_pixel_ratio, (), { return Module.host.pixelRatio(); });
EM_JS(void, sky_begin_paint, (double l, double t, double w, double h), {
  Module.host.beginPaint(l, t, w, h);
});
EM_JS(void, sky_end_room, (), { Module.host.endRoom(); });
EM_JS(void, sky_end_paint, (), { Module.host.endPaint(); });
// Only plain numbers can be passed to the script, so a colour travels as three ints, with its
// opacity as a separate double.
EM_JS(void, sky_fill_rect, (double x, double y, double w, double h, int r, int g, int b, double a), {
  Module.host.fillRect(x, y, w, h, r, g, b, a);
});
EM_JS(void, sky_stroke_rect, (double x, double y, double w, double h, int r, int g, int b), {
  Module.host.strokeRect(x, y, w, h, r, g, b);
});
EM_JS(void, sky_draw_sprite, (int id, int pw, int ph, double x, double y, double w, double h,
                              int flip, int r, int g, int b), {
  Module.host.drawSprite(id, pw, ph, x, y, w, h, flip, r, g, b);
});
// Both strings need their length because a string_view need not end in a NUL. UTF8ToString reads
// no further than that many bytes and makes a JavaScript string, so the host holds no pointer into
// the module's memory.
EM_JS(void, sky_draw_text, (const char* font, int fontLen, double scale, const char* text,
                            int len, double x, double y, int r, int g, int b, double a), {
  Module.host.drawText(UTF8ToString(font, fontLen), scale, UTF8ToString(text, len), x, y, r, g, b,
                       a);
});
EM_JS(double, sky_text_width, (const char* font, int fontLen, double scale, const char* text,
                              int len), {
  return Module.host.textWidth(UTF8ToString(font, fontLen), scale, UTF8ToString(text, len));
});
EM_JS(double, sky_font_size, (const char* font, int fontLen), {
  return Module.host.fontSize(UTF8ToString(font, fontLen));
});
EM_JS(void, sky_stroke_circle, (double x, double y, double radius, double width, int r, int g,
                                int b, double a), {
  Module.host.strokeCircle(x, y, radius, width, r, g, b, a);
});
EM_JS(void, sky_set_volume, (int volume), { Module.host.setVolume(volume); });
EM_JS(void, sky_volume_changed, (int volume), { Module.host.volumeChanged(volume); });
EM_JS(void, sky_draw_label, (const char* text, int len, double px, double x, double y, double w,
                             double h, int r, int g, int b), {
  Module.host.drawLabel(UTF8ToString(text, len), px, x, y, w, h, r, g, b);
});
// HEAP16 is indexed in 16-bit elements, so the byte address is halved: 100 samples at address 4096
// are elements 2048 to 2147. slice() copies them, where subarray() would give a view of memory
// that the caller may free or that may move when the heap grows.
EM_JS(void, sky_set_sound, (int id, const short* samples, int count, int rate), {
  Module.host.setSound(id, HEAP16.slice(samples >> 1, (samples >> 1) + count), rate);
});
EM_JS(void, sky_play_sound, (int id), { Module.host.playSound(id); });
// An int crosses the boundary, and !! turns it into a real JavaScript boolean for the host.
EM_JS(void, sky_set_muted, (int muted), { Module.host.setMuted(!!muted); });
EM_JS(void, sky_muted_changed, (int muted), { Module.host.mutedChanged(!!muted); });
EM_JS(void, sky_open_url, (const char* url, int len), {
  Module.host.openUrl(UTF8ToString(url, len));
});
EM_JS(void, sky_vibrate, (int ms), { Module.host.vibrate(ms); });
EM_JS(int, sky_window_width, (), { return Module.host.windowWidth(); });
// Reads the text under a key into the host's hands: its length in bytes, -1
// when nothing is stored, -2 when storage is blocked. sky_storage_take then
// copies it out. The text goes both ways as bytes (never as a C string, which
// would end at a NUL): every byte is kept.
EM_JS(int, sky_storage_get, (const char* key, int len), {
  return Module.host.storageGet(UTF8ToString(key, len));
});
// No key is passed, so this must directly follow the sky_storage_get whose text is wanted. The
// caller provides at least `size` bytes at `out`, and subarray keeps the copy within them.
EM_JS(void, sky_storage_take, (char* out, int size), {
  HEAPU8.set(Module.host.storageTaken().subarray(0, size), out);
});
// 0 stored, 1 storage full, 2 storage blocked.
EM_JS(int, sky_storage_set, (const char* key, int keyLen, const char* text, int len), {
  return Module.host.storageSet(UTF8ToString(key, keyLen),
                                Module.host.storageText(HEAPU8.subarray(text, text + len)));
});
// The number is the StorageTrouble value itself, so the page's reading of it has to change
// together with that enum.
EM_JS(void, sky_storage_notice, (int trouble), { Module.host.storageNotice(trouble); });
EM_JS(void, sky_show_veil, (int first), { Module.host.showVeil(!!first); });
// clang-format on

namespace skyshot::webhost {
namespace {

// Lengths cross as int, and they count bytes, not characters: a letter that takes two bytes in
// UTF-8 counts as two.
int length(std::string_view s) {
  return static_cast<int>(s.size());
}

}  // namespace

void addSpriteFile(int id, std::string_view file) {
  sky_add_sprite_file(id, file.data(), length(file));
}
int canvasWidth() {
  return sky_canvas_width();
}
int canvasHeight() {
  return sky_canvas_height();
}
double pixelRatio() {
  return sky_pixel_ratio();
}
void beginPaint(double left, double top, double width, double height) {
  sky_begin_paint(left, top, width, height);
}
void endRoom() {
  sky_end_room();
}
void endPaint() {
  sky_end_paint();
}
void fillRect(double x, double y, double w, double h, Rgb c, double alpha) {
  sky_fill_rect(x, y, w, h, c.r, c.g, c.b, alpha);
}
void strokeRect(double x, double y, double w, double h, Rgb c) {
  sky_stroke_rect(x, y, w, h, c.r, c.g, c.b);
}
void drawSprite(int id, int pw, int ph, double x, double y, double w, double h, bool flip,
                Rgb tint) {
  sky_draw_sprite(id, pw, ph, x, y, w, h, flip ? 1 : 0, tint.r, tint.g, tint.b);
}
void drawText(std::string_view font, double scale, std::string_view text, double x, double y, Rgb c,
              double alpha) {
  sky_draw_text(font.data(), length(font), scale, text.data(), length(text), x, y, c.r, c.g, c.b,
                alpha);
}
// The scale is applied by the host, so the result can be used directly as a canvas width, as the
// overlay does when it aligns text.
double textWidth(std::string_view font, double scale, std::string_view text) {
  return sky_text_width(font.data(), length(font), scale, text.data(), length(text));
}
// Unlike textWidth this takes no scale; the overlay multiplies the result by the room's scale
// itself.
double fontSize(std::string_view font) { return sky_font_size(font.data(), length(font)); }
void strokeCircle(double x, double y, double radius, double width, Rgb c, double alpha) {
  sky_stroke_circle(x, y, radius, width, c.r, c.g, c.b, alpha);
}
void setVolume(int volume) { sky_set_volume(volume); }
void volumeChanged(int volume) { sky_volume_changed(volume); }
void drawLabel(std::string_view text, double px, double x, double y, double w, double h, Rgb c) {
  sky_draw_label(text.data(), length(text), px, x, y, w, h, c.r, c.g, c.b);
}

// `count` is in samples, not bytes. The host receives its own copy, so the buffer may be freed as
// soon as this returns.
void setSound(int id, const int16_t* samples, size_t count, int sampleRate) {
  sky_set_sound(id, samples, static_cast<int>(count), sampleRate);
}
void playSound(int id) {
  sky_play_sound(id);
}
void openUrl(std::string_view url) {
  sky_open_url(url.data(), length(url));
}
void vibrate(int milliseconds) {
  sky_vibrate(milliseconds);
}
int windowWidth() {
  return sky_window_width();
}

// Fetches in two steps, first the size and then the bytes, because the buffer has to exist before
// the script can fill it. The result tells three cases apart: blocked storage, storage that
// answered but has no such item (no text), and a stored text, which may be empty. The progress
// store keeps its session copy in the first case and starts from an empty file in the second.
StoredText storageGet(std::string_view key) {
  StoredText out;
  const int size = sky_storage_get(key.data(), length(key));
  // Tested before the general negative case, or blocked storage would pass for a missing item and
  // the progress store would replace its session copy with an empty file.
  if (size == -2) return out;
  out.available = true;
  if (size < 0) return out;
  // Sized in advance because the script writes straight into the string's memory; a size of 0
  // gives an empty text, which still counts as stored.
  std::string text(static_cast<size_t>(size), '\0');
  sky_storage_take(text.data(), size);
  out.text = std::move(text);
  return out;
}

// The text goes over as bytes with its length, so a NUL inside it does not cut it short. The
// progress store forgets its unsaved keys only when this returns kNone.
StorageTrouble storageSet(std::string_view key, std::string_view text) {
  switch (sky_storage_set(key.data(), length(key), text.data(), length(text))) {
    case 0:
      return StorageTrouble::kNone;
    case 1:
      return StorageTrouble::kFull;
    // Every code other than 0 and 1 counts as blocked, so an unexpected answer is treated as not
    // saved and the unsaved keys are kept for the next try.
    default:
      return StorageTrouble::kBlocked;
  }
}
// The progress store calls this only when the trouble changes, including the change back to kNone,
// which lets the page say that saving works again.
void storageNotice(StorageTrouble trouble) {
  sky_storage_notice(static_cast<int>(trouble));
}

void setMuted(bool muted) { sky_set_muted(muted ? 1 : 0); }
void mutedChanged(bool muted) { sky_muted_changed(muted ? 1 : 0); }

void showVeil(bool first) {
  sky_show_veil(first ? 1 : 0);
}

}  // namespace skyshot::webhost

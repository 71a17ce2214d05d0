// SPDX-License-Identifier: MIT
// The browser side of the web backend: thin calls into the page's host object
// (skyshot-host.js), which owns the canvas, the images, Web Audio and
// localStorage. Everything here is a direct call; nothing is awaited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services.h"

namespace skyshot::webhost {

// ---- canvas (all positions in canvas pixels) ----

/// Registers sprite file `id` (a name relative to the sprite folder); the page
/// fetches it when it is first drawn.
void addSpriteFile(int id, std::string_view file);
/// The canvas's size in its own pixels (CSS pixels times the device pixel ratio).
int canvasWidth();
int canvasHeight();
/// Canvas pixels per CSS pixel of the window.
double pixelRatio();
/// Clears the canvas to black and limits drawing to the room's box.
void beginPaint(double left, double top, double width, double height);
/// Ends the room's clip; later calls draw over the whole canvas.
void endRoom();
/// Marks the end of a painted picture (the first one is timed).
void endPaint();
/// Fills a rectangle; alpha 0 to 1.
void fillRect(double x, double y, double w, double h, Rgb color, double alpha);
/// Outlines a rectangle with a 1 canvas pixel line.
void strokeRect(double x, double y, double w, double h, Rgb color);
/// Draws file `id` rasterised at pw x ph pixels (tinted by multiply) into the box
/// x, y, w, h; `flip` turns it half a turn. A file not loaded yet is fetched and
/// left out (the page asks for a new paint when it lands).
void drawSprite(int id, int pw, int ph, double x, double y, double w, double h, bool flip,
                Rgb tint);
/// Draws text in a named game font, at its size in room pixels times `scale`,
/// with its top-left corner at (x, y); a font the page does not know draws in
/// the label font. Left out while the font's file is still loading.
void drawText(std::string_view font, double scale, std::string_view text, double x, double y,
              Rgb color, double alpha);
/// How wide `text` comes out in a named game font at `scale` (0 while the font loads).
double textWidth(std::string_view font, double scale, std::string_view text);
/// A game font's size in room pixels.
double fontSize(std::string_view font);
/// Outlines a circle round (x, y) with a line `width` pixels wide; alpha 0 to 1.
void strokeCircle(double x, double y, double radius, double width, Rgb color, double alpha);
/// Draws text centred in a box, in the page's label font at `px` pixels.
void drawLabel(std::string_view text, double px, double x, double y, double w, double h, Rgb color);

// ---- sound, links, haptics, display ----

/// Hands the samples of sound `id` to Web Audio (kept by the page).
void setSound(int id, const int16_t* samples, size_t count, int sampleRate);
/// Plays sound `id` on the one channel, stopping the one playing.
void playSound(int id);
/// Silences the channel (stopping what plays) or lets it play again.
void setMuted(bool muted);
/// Tells the page that the player turned the sound off or on (its sound
/// button and the remembered setting follow).
void mutedChanged(bool muted);
/// Sets the loudness of every sound, 0 (silent) .. 10 (as made).
void setVolume(int volume);
/// Tells the page that the player changed the volume (it remembers it).
void volumeChanged(int volume);
/// window.open(url, "_blank", "noopener").
void openUrl(std::string_view url);
/// navigator.vibrate(ms), where the browser has it.
void vibrate(int milliseconds);
/// The window's width in CSS pixels.
int windowWidth();

// ---- localStorage ----

/// What a storage read found.
struct StoredText {
  bool available = false;           ///< false when storage is blocked
  std::optional<std::string> text;  ///< empty when nothing is stored under the key
};
/// Reads the text stored under `key`.
StoredText storageGet(std::string_view key);
/// Why progress is not being stored, as the player is told.
enum class StorageTrouble {
  kNone,     ///< stored again (after trouble)
  kFull,     ///< the browser's storage for the page is full
  kBlocked,  ///< storage is blocked: private mode, storage turned off
};
/// Stores `text` under `key`; what went wrong, or kNone when it was stored.
StorageTrouble storageSet(std::string_view key, std::string_view text);
/// Tells the player what happened: progress is kept for this session only
/// (full, blocked), or is being saved again (none).
void storageNotice(StorageTrouble trouble);

// ---- the page's overlays ----

/// Shows the veil that waits for a tap: the first one (tap to start) or the
/// one after the page was hidden (tap to continue).
void showVeil(bool first);

}  // namespace skyshot::webhost

// SPDX-License-Identifier: MIT
// What the shells draw over the game for the keyboard and the input path: the
// ring around the focused button, the sign on a locked level, a short notice
// (the double-tap guard switched), the "Quit?" question and the controls
// overlay. Each is a list of filled boxes and texts in room pixels, so that
// the desktop and the page draw the very same thing.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/services.h"

namespace skyshot {

/// One thing to draw: a filled box, or a text with its top-left corner at (x, y).
struct OverlayMark {
  enum class Kind { Box, Text };
  Kind kind = Kind::Box;
  double x = 0, y = 0, w = 0, h = 0;  ///< room pixels (a text's w and h are unused)
  Rgb color;
  double alpha = 1;
  std::string_view text;  ///< Text only, with its font (one of the game's)
  std::string_view font;
};

/// A box in room pixels.
struct RoomBox {
  double left = 0, top = 0, width = 0, height = 0;
};

/// What shows over the game now.
struct OverlayScene {
  std::optional<RoomBox> focus;       ///< the focused button's box
  std::optional<RoomBox> lockedSign;  ///< a locked level that was focused or tapped
  std::string_view notice;            ///< a short line along the top (empty: none)
  bool quitAsked = false;             ///< the desktop's "Quit?"
  bool helpShown = false;             ///< the controls overlay
  bool desktop = true;                ///< which rows of the key table the overlay lists
};

/// The marks of `scene`, in drawing order.
std::vector<OverlayMark> overlayMarks(const OverlayScene& scene);

/// The font every overlay text is written in.
inline constexpr std::string_view kOverlayMarkFont = "Menu_score";

}  // namespace skyshot

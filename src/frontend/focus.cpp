// SPDX-License-Identifier: MIT
#include "frontend/focus.h"

#include <algorithm>
#include <cmath>

#include "frontend/controls.h"

namespace skyshot {

// Scans a screen's buttons for the one a key or the aim means. Where nothing else decides, the
// earlier button in the list wins, so the list's order matters.
std::vector<ButtonSpot> tabStops(const std::vector<ButtonSpot>& buttons) {
  std::vector<ButtonSpot> stops;
  for (const ButtonSpot& b : buttons)
    if (b.facts.acts && !b.facts.locked) stops.push_back(b);
  // Stable, so reading order survives within both groups.
  std::stable_partition(stops.begin(), stops.end(),
                        [](const ButtonSpot& b) { return b.facts.main; });
  return stops;
}

std::optional<ButtonSpot> focusedButton(const std::vector<ButtonSpot>& buttons, const AimPoint& aim) {
  if (!aim.shown) return std::nullopt;
  std::optional<ButtonSpot> best;
  double bestDistance = 0;
  for (const ButtonSpot& b : buttons) {
    // The far edges are left out: a box at 100 that is 50 wide holds 149 but not 150, so
    // neighbours never share the aim.
    const bool inside = aim.x >= b.left && aim.x < b.left + b.width && aim.y >= b.top &&
                        aim.y < b.top + b.height;
    // Unlike in tabStops(), a locked button that acts passes; Session::overlay() shows its sign.
    if (!inside || !b.facts.acts) continue;
    const double d = std::hypot(aim.x - b.x, aim.y - b.y);
    if (!best || d < bestDistance) {
      best = b;
      bestDistance = d;
    }
  }
  return best;
}

std::optional<ButtonSpot> backButton(const std::vector<ButtonSpot>& buttons) {
  std::optional<ButtonSpot> found;
  for (const ButtonSpot& b : buttons) {
    // A page's button wins at once, even after a screen's was found.
    if (b.facts.back == ButtonFacts::Back::Page) return b;
    if (b.facts.back == ButtonFacts::Back::Screen && !found) found = b;
  }
  return found;
}

std::optional<ButtonSpot> restartButton(const std::vector<ButtonSpot>& buttons) {
  for (const ButtonSpot& b : buttons)
    if (b.facts.restarts) return b;
  return std::nullopt;
}

}  // namespace skyshot

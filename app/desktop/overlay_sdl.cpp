// SPDX-License-Identifier: MIT
#include "overlay_sdl.h"

#include <algorithm>

#include "backends/sdl/painter.h"

namespace skyshot {

// Maps marks from room coordinates into the painter's letterbox and draws them in list order, so
// that later ones cover earlier ones, with nothing drawn while the box has no positive scale.
void drawOverlay(SDL_Renderer* renderer, Painter& painter, const std::vector<OverlayMark>& marks) {
  const Letterbox& box = painter.box();
  if (box.scale <= 0) return;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (const OverlayMark& m : marks) {
    const double x = box.left + m.x * box.scale, y = box.top + m.y * box.scale;
    if (m.kind == OverlayMark::Kind::Text) {
      painter.drawOverlayText(m.font, m.text, x, y, m.color, m.alpha);
      continue;
    }
    const SDL_FRect r{static_cast<float>(x), static_cast<float>(y),
                      static_cast<float>(m.w * box.scale), static_cast<float>(m.h * box.scale)};
    // Clamped first, as a value outside 0 to 255 would not fit Uint8; the cast truncates, so 0.5
    // becomes 127.
    const auto alpha = static_cast<Uint8>(std::clamp(m.alpha, 0.0, 1.0) * 255);
    SDL_SetRenderDrawColor(renderer, m.color.r, m.color.g, m.color.b, alpha);
    SDL_RenderFillRectF(renderer, &r);
  }
}

}  // namespace skyshot

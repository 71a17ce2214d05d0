// SPDX-License-Identifier: MIT
#include "game/overlays/overlays.h"

#include "game/overlays/panels.h"
#include "game/overlays/pause.h"
#include "engine/rooms.h"

namespace skyshot {

// Hands registration on to the panels and to the pause overlay.
void addOverlays(Registry& registry, const Rooms& rooms) {
  addPanels(registry, rooms);
  addPause(registry, rooms);
}

void placeLevelOverlays(Rooms& rooms, std::string_view room) {
  rooms.place(room, "o_pause", kPauseButtonX, kPauseButtonY);
  // Only y is replaced: o_star starts at (475, 1000), not at its panel place (475, 400).
  for (const PanelPieceDef& piece : panelPieces())
    rooms.place(room, std::string(piece.object), piece.x, kPanelPieceStartY);
}

}  // namespace skyshot

/*
 * Registers the panels and the pause, and separately places the pause button and panel pieces in a
 * named room.
 */
#include "overlays/overlays.h"

#include "overlays/panels.h"
#include "overlays/pause.h"
#include "shell/rooms.h"

namespace skyshot {

void addOverlays(Registry& registry) {
  addPanels(registry);
  addPause(registry);
}

void placeLevelOverlays(Rooms& rooms, std::string_view room) {
  rooms.place(room, "o_pause", kPauseButtonX, kPauseButtonY);
  // Pieces differ in x but share one starting height.
  for (const PanelPieceDef& piece : panelPieces())
    rooms.place(room, std::string(piece.object), piece.x, kPanelPieceStartY);
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The end panels: eleven drop-in pieces that wait, falling, for their panel
// flag and then jump to their place, and the score labels.
#pragma once

#include <span>
#include <string_view>

#include "engine/globals.h"

namespace skyshot {

class Registry;
class Rooms;

/// What a panel button does on a release over it.
enum class PanelAction { None, NextRoom, Restart, Seasons };

/// One drop-in piece: its object, its panel flag and its place.
struct PanelPieceDef {
  std::string_view object;
  VarId flag;  ///< its panel flag, a game-wide variable
  double x, y;                  ///< its place on the panel
  PanelAction action;           ///< None: a background or a star (no press, no release)
  bool hidesAdOnPress = false;  ///< hides ad slot 2 on a press too
};

/// The eleven pieces of both panels.
std::span<const PanelPieceDef> panelPieces();

/// Registers the drop-in pieces and the three score labels (panels and pause).
void addPanels(Registry& registry, const Rooms& rooms);

}  // namespace skyshot

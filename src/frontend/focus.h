// SPDX-License-Identifier: MIT
// The keyboard's view of a screen's buttons: where Tab stops and in what
// order, which button has the focus, and which buttons the back and restart
// keys press.
#pragma once

#include <optional>
#include <vector>

#include "game/game.h"

namespace skyshot {

struct AimPoint;

/// The Tab stops among `buttons` (in reading order, as Game::buttons() gives
/// them): only those a press does something on now (no panel background, no
/// star, no locked level), the screen's main action first.
std::vector<ButtonSpot> tabStops(const std::vector<ButtonSpot>& buttons);
/// The button the shown crosshair stands on: its hit box holds the aim (the
/// nearest by position when boxes overlap). None while the crosshair hides.
std::optional<ButtonSpot> focusedButton(const std::vector<ButtonSpot>& buttons, const AimPoint& aim);
/// The button Esc and the gamepad's B press on this screen: a page's close
/// before the screen's way back. None when the screen has no way back.
std::optional<ButtonSpot> backButton(const std::vector<ButtonSpot>& buttons);
/// The button R presses: the screen's restart button, if it has one.
std::optional<ButtonSpot> restartButton(const std::vector<ButtonSpot>& buttons);

}  // namespace skyshot

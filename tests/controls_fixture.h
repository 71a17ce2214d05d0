// SPDX-License-Identifier: MIT
// A whole game played with the keyboard and gamepad controls, frame by frame
// as every app runs them: the aim moves first, then the game frame.
#pragma once

#include "frontend/controls.h"
#include "game_fixture.h"

namespace skyshot::test {

class ControlsFixture : public GameFixture {
 protected:
  /// n game frames, the aim moving first in each.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      controls_.advance();
      game().frame();
    }
  }
  /// A key going down and up.
  void key(Key k) {
    controls_.key(k, true);
    controls_.key(k, false);
  }
  const AimPoint& aim() const { return controls_.aim(); }

  Controls controls_{game()};
};

}  // namespace skyshot::test

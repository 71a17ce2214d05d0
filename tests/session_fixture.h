// SPDX-License-Identifier: MIT
// A whole game run by a session, as an app runs it: the wall clock is the
// test's to move on.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/session.h"
#include "game_fixture.h"

namespace skyshot::test {

class SessionFixture : public GameFixture {
 protected:
  /// Starts a session of this kind on the game's first room, with the room
  /// shown 1:1 in a 960 x 540 output.
  void begin(SessionDef def) {
    session_.emplace(game(), def);
    std::string error;
    ASSERT_TRUE(session_->start(error)) << error;
    session_->setView(fitRoom(960, 540));
  }
  Session& s() { return *session_; }

  /// Moves the wall clock on and lets the session run what is due.
  int after(double seconds) {
    now_ += seconds;
    return s().advance(now_);
  }

  std::optional<Session> session_;
  double now_ = 100;
};

}  // namespace skyshot::test

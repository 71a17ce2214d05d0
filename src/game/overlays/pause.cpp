// SPDX-License-Identifier: MIT
#include "game/overlays/pause.h"
#include "game/variables.h"

#include <array>
#include <memory>
#include <string_view>

#include "game/overlays/overlays.h"
#include "game/buttons.h"
#include "engine/registry.h"
#include "engine/rooms.h"
#include "engine/world.h"

namespace skyshot {

namespace {

/// The overlay's pieces, in the order the pause button creates them.
struct OverlayPiece {
  std::string_view object;
  double x, y;
};
// Row i here belongs to OverlayKinds::pieces[i]. The place of o_pause_score does not move its
// text, which the label draws at its own coordinates (425, 198).
constexpr std::array<OverlayPiece, 6> kOverlay = {{
    {"o_pause_score", 10, 10},
    {"o_pause_seasons", 690, 375},
    {"o_pause_menu", 690, 265},
    {"o_play", 448, 382},
    {"o_pause_restart", 690, 150},
    {"o_bg_pause", 448, 256},
}};

/// The overlay's pieces as the buttons use them, resolved at assembly.
struct OverlayKinds {
  std::array<const Kind*, kOverlay.size()> pieces;  ///< kOverlay's objects, in its order
  const Kind* pause;
  const Kind* background;
  const Kind* restart;
  const Kind* menu;
  const Kind* seasons;
  const Kind* score;
};

/// The pause button. Its press count is the game-wide `touchPause`, which the
/// resume button lowers, so a button pressed twice can come back to 1.
class PauseButton final : public SelfRemovingButton {
 public:
  explicit PauseButton(const OverlayKinds& kinds)
      : SelfRemovingButton({.countdown = 0, .first = 30, .rearm = 20}), kinds_(kinds) {}

  void press(World& w) override {
    // The order matters: everything is frozen first, then the overlay's own kinds are thawed, and
    // only then are the pieces created. A freeze after the thaw would take in the overlay's kinds
    // as well.
    w.freezeAll(this);
    for (const Kind* piece : kinds_.pieces) w.thaw(*piece);
    for (size_t i = 0; i < kOverlay.size(); ++i)
      w.create(*kinds_.pieces[i], kOverlay[i].x, kOverlay[i].y);
    scale = kPressedLook;
    w.g()[var::touchPause] += 1;
    w.playSound(kClickSound);
  }
  void vars(VarSink&) const override {}  // its count is the game-wide touchPause

 protected:
  // The base class counts presses through this reference, so the count lives in the globals and
  // outlasts this instance. The next pause button, created on resume, goes on from it. countNow()
  // has to read the same variable.
  Number& pressCount(World& w) override { return w.g()[var::touchPause]; }
  Number countNow(const World& w) const override { return w.g()[var::touchPause]; }

 private:
  const OverlayKinds& kinds_;
};

/// The resume button: every press gives back the shot the pause press cost.
class ResumeButton final : public DelayedButton {
 public:
  explicit ResumeButton(const OverlayKinds& kinds)
      : DelayedButton({.countdown = 0, .first = 15, .rearm = 20}, 1.0, "touch"), kinds_(kinds) {}

 protected:
  void extraPress(World& w) override {
    w.g()[var::SHOOTER] += 1;
    // From 0, a pause press makes the count 1 and a resume press brings it back to 0. After two
    // pause presses it is 2, and one resume press leaves 1.
    w.g()[var::touchPause] -= 1;
  }
  void action(World& w) override {
    // Undoes the pause press: thaws the level, then takes away the six pieces of kOverlay, five by
    // kind and this button by itself. A piece added to kOverlay needs its own removal here, or it
    // stays on screen after the resume.
    w.thawAll();
    w.removeAll(*kinds_.background);
    w.removeAll(*kinds_.restart);
    w.removeAll(*kinds_.menu);
    // The lines below still read kinds_ through this object, so it has to stay alive until
    // action() returns.
    w.remove(*this);
    w.removeAll(*kinds_.seasons);
    w.removeAll(*kinds_.score);
    // Uses the same constants as placeLevelOverlays(), so the new button stands where the first
    // one did, at (896, 64).
    w.create(*kinds_.pause, kPauseButtonX, kPauseButtonY);
  }
  ButtonFacts role() const override { return {.main = true}; }

 private:
  const OverlayKinds& kinds_;
};

/// The overlay's buttons that leave the paused level.
enum class Leave { Restart, Menu, Seasons };
struct LeaveButtonDef {
  std::string_view object;
  ButtonTimer timer;
  std::string_view countName;
  Leave where;
};
constexpr std::array<LeaveButtonDef, 3> kLeaveButtons = {{
    {"o_pause_restart", {.countdown = 3, .first = 20, .rearm = 20}, "restart", Leave::Restart},
    {"o_pause_menu", {.countdown = 11, .first = 20, .rearm = 20}, "Menu_Pause", Leave::Menu},
    {"o_pause_seasons", {.countdown = 8, .first = 20, .rearm = 20}, "seasonPause", Leave::Seasons},
}};

class LeaveButton final : public DelayedButton {
 public:
  LeaveButton(const LeaveButtonDef& def, RoomId menu, RoomId seasons)
      : DelayedButton(def.timer, 1.0, def.countName),
        where_(def.where),
        menu_(menu),
        seasons_(seasons) {}

 protected:
  // Unlike the resume button, this thaws nothing, removes no piece and gives back no shot, because
  // the room is restarted or left.
  void action(World& w) override {
    switch (where_) {
      case Leave::Restart:
        w.restartRoom();
        break;
      case Leave::Menu:
        w.gotoRoom(menu_);
        break;
      case Leave::Seasons:
        w.gotoRoom(seasons_);
        break;
    }
  }
  ButtonFacts role() const override { return {.restarts = where_ == Leave::Restart}; }

 private:
  // Copied from the table row, so the button keeps no reference to it. Each button gets both room
  // ids but uses at most one; Restart uses neither.
  Leave where_;
  RoomId menu_, seasons_;
};

/// The overlay's background: it only shows its sprite.
class PauseBackground final : public Instance {};

}  // namespace

void addPause(Registry& registry, const Rooms& rooms) {
  // The buttons hold plain references into this table. Both factories below share its ownership,
  // so it lives as long as either of them is kept.
  auto kinds = std::make_shared<OverlayKinds>();
  // These addresses are kept while more objects are registered below, o_pause among them, so a
  // kind must not move when the registry grows.
  for (size_t i = 0; i < kOverlay.size(); ++i) kinds->pieces[i] = &registry.kind(kOverlay[i].object);
  kinds->pause = &registry.kind("o_pause");
  kinds->background = &registry.kind("o_bg_pause");
  kinds->restart = &registry.kind("o_pause_restart");
  kinds->menu = &registry.kind("o_pause_menu");
  kinds->seasons = &registry.kind("o_pause_seasons");
  kinds->score = &registry.kind("o_pause_score");
  std::shared_ptr<const OverlayKinds> shared = kinds;
  registry.add("o_pause", [shared] { return std::make_unique<PauseButton>(*shared); });
  registry.add("o_play", [shared] { return std::make_unique<ResumeButton>(*shared); });
  const RoomId menu = rooms.id("menu"), seasons = rooms.id("seasons");
  // o_pause_score is not registered here: addPanels() does that from its label table.
  for (const LeaveButtonDef& def : kLeaveButtons)
    registry.add(std::string(def.object),
                 [&def, menu, seasons] { return std::make_unique<LeaveButton>(def, menu, seasons); });
  registry.add<PauseBackground>("o_bg_pause");
}

}  // namespace skyshot

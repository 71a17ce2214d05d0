#include "game/overlays/pause.h"

#include <array>
#include <string_view>

#include "game/overlays/overlays.h"
#include "game/buttons.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace skyshot {

namespace {

/// The overlay's pieces, in the order the pause button creates them.
struct OverlayPiece {
  std::string_view object;
  double x, y;
};
constexpr std::array<OverlayPiece, 6> kOverlay = {{
    {"o_pause_score", 10, 10},
    {"o_pause_seasons", 690, 375},
    {"o_pause_menu", 690, 265},
    {"o_play", 448, 382},
    {"o_pause_restart", 690, 150},
    {"o_bg_pause", 448, 256},
}};

/// The pause button. Its press count is the game-wide `touchPause`, which the
/// resume button lowers, so a button pressed twice can come back to 1.
class PauseButton final : public SelfRemovingButton {
 public:
  PauseButton() : SelfRemovingButton({.countdown = 0, .first = 30, .rearm = 20}) {}

  void press(World& w) override {
    w.freezeAll(this);
    for (const OverlayPiece& p : kOverlay) w.thaw(p.object);
    for (const OverlayPiece& p : kOverlay) w.create(p.object, p.x, p.y);
    scale = kPressedLook;
    w.g().touchPause += 1;
    w.playSound(kClickSound);
  }
  void vars(VarSink&) const override {}  // its count is the game-wide touchPause

 protected:
  Number& pressCount(World& w) override { return w.g().touchPause; }
};

/// The resume button: every press gives back the shot the pause press cost.
class ResumeButton final : public DelayedButton {
 public:
  ResumeButton() : DelayedButton({.countdown = 0, .first = 15, .rearm = 20}, 1.0, "touch") {}

 protected:
  void extraPress(World& w) override {
    w.g().SHOOTER += 1;
    w.g().touchPause -= 1;
  }
  void action(World& w) override {
    w.thawAll();
    w.removeAll("o_bg_pause");
    w.removeAll("o_pause_restart");
    w.removeAll("o_pause_menu");
    w.remove(*this);
    w.removeAll("o_pause_seasons");
    w.removeAll("o_pause_score");
    w.create("o_pause", kPauseButtonX, kPauseButtonY);
  }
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
  explicit LeaveButton(const LeaveButtonDef& def)
      : DelayedButton(def.timer, 1.0, def.countName), where_(def.where) {}

 protected:
  void action(World& w) override {
    switch (where_) {
      case Leave::Restart:
        w.restartRoom();
        break;
      case Leave::Menu:
        w.gotoRoom("menu");
        break;
      case Leave::Seasons:
        w.gotoRoom("seasons");
        break;
    }
  }

 private:
  Leave where_;
};

/// The overlay's background: it only shows its sprite.
class PauseBackground final : public Instance {};

}  // namespace

void addPause(Registry& registry) {
  registry.add<PauseButton>("o_pause");
  registry.add<ResumeButton>("o_play");
  for (const LeaveButtonDef& def : kLeaveButtons)
    registry.add(std::string(def.object), [&def] { return std::make_unique<LeaveButton>(def); });
  registry.add<PauseBackground>("o_bg_pause");
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "game/overlays/panels.h"
#include "game/variables.h"

#include <array>

#include "game/buttons.h"
#include "engine/registry.h"
#include "engine/rooms.h"
#include "engine/world.h"

namespace skyshot {

namespace {

// Builds the end panels and the score labels from two tables, one object per row. Each piece
// clears its flag when it is created and falls until a step finds the flag at 1, then jumps to its
// place, so setting flags is all it takes to show a panel. Rows with an action other than None
// also work as release buttons, which restart the room or go to another one. The labels draw the
// current BONUS and depend on no flag.
constexpr double kFallSpeed = 4;  // pixels per active frame while the flag is 0

constexpr std::array<PanelPieceDef, 11> kPieces = {{
    {"o_win_bg", var::winOne, 480, 270, PanelAction::None},
    {"o_next_lvl", var::nexnOne, 770, 300, PanelAction::NextRoom},
    {"o_lose_restart", var::restartOne, 210, 424, PanelAction::Restart},
    {"o_win_lvls", var::lvlsOne, 210, 194, PanelAction::Seasons},
    {"o_star3", var::starOne2, 380, 400, PanelAction::None},
    {"o_star", var::starOne, 475, 400, PanelAction::None},
    {"o_star2", var::starOne1, 570, 400, PanelAction::None},
    {"o_lose_bg", var::loseOne, 480, 270, PanelAction::None},
    {"o_real_restart", var::restartOne1, 290, 430, PanelAction::Restart, true},
    {"o_lose_lvls", var::lvlsOne1, 660, 430, PanelAction::Seasons},
    {"o_lose_menu", var::menuOne1, 480, 430, PanelAction::Seasons, true},
}};

/// A drop-in piece: falls 4 pixels a frame until its flag is 1, then stands
/// at its place. The buttons among them are release buttons.
class PanelPiece final : public ReleaseButton {
 public:
  PanelPiece(const PanelPieceDef& def, RoomId seasons) : def_(def), seasons_(seasons) {}

  void create(World& w) override {
    vsp_ = kFallSpeed;
    // The flag is game-wide, so without this reset a 1 left from an earlier play would bring the
    // panel up at once in a newly started level.
    w.g()[def_.flag] = 0;
    if (isButton()) w.platform().ads->hide(kAdSlotPanels);
  }
  void step(World& w) override {
    // The place is set again on each step while the flag is 1. Once vsp_ is 0 it stays 0, so a
    // piece does not start to fall again if its flag is lowered.
    if (w.g()[def_.flag] == 1) {
      x = def_.x;
      y = def_.y;
      vsp_ = 0;
    }
    setVerticalSpeed(vsp_);
  }
  void press(World& w) override {
    // Backgrounds and stars share this class, so their presses are dropped here before
    // ReleaseButton sees them.
    if (isButton()) ReleaseButton::press(w);
  }
  void release(World& w) override {
    if (isButton()) ReleaseButton::release(w);
  }
  void vars(VarSink& out) const override { out.add("vsp", vsp_); }
  ButtonFacts role() const override {
    return {.acts = isButton(), .main = def_.action == PanelAction::NextRoom,
            .restarts = def_.action == PanelAction::Restart};
  }

 protected:
  void extraPress(World& w) override {
    if (def_.hidesAdOnPress) w.platform().ads->hide(kAdSlotPanels);
  }
  void action(World& w) override {
    switch (def_.action) {
      case PanelAction::NextRoom:
        w.gotoNext();
        break;
      case PanelAction::Restart:
        w.restartRoom();
        break;
      case PanelAction::Seasons:
        w.gotoRoom(seasons_);
        break;
      case PanelAction::None:
        break;
    }
  }

 private:
  bool isButton() const { return def_.action != PanelAction::None; }
  const PanelPieceDef& def_;
  RoomId seasons_;
  double vsp_ = kFallSpeed;
};

/// The final score, twice: a light copy and a darker one 2 pixels above it.
/// Where the label instance stands plays no part.
struct ScoreLabelDef {
  std::string_view object;
  double x, y;  ///< the light copy; the dark one is drawn at y - 2
};

constexpr std::array<ScoreLabelDef, 3> kLabels = {{
    {"o_score_win", 455, 227},
    {"o_score_lose", 455, 217},
    {"o_pause_score", 425, 198},
}};

class ScoreLabel final : public Instance {
 public:
  explicit ScoreLabel(const ScoreLabelDef& def) : def_(def) {}
  void draw(World& w) override {
    const Number score = w.g()[var::BONUS];
    w.setFont("PauseScore");
    w.setColor({231, 205, 149});
    w.drawNumber(def_.x, def_.y, score);
    // The dark copy comes second and so lies on top: for o_score_win the light one is at y 227,
    // the dark one at 225.
    w.setFont("PauseScore");
    w.setColor({208, 182, 126});
    w.drawNumber(def_.x, def_.y - 2, score);
  }

 private:
  const ScoreLabelDef& def_;
};

}  // namespace

std::span<const PanelPieceDef> panelPieces() {
  return kPieces;
}

void addPanels(Registry& registry, const Rooms& rooms) {
  const RoomId seasons = rooms.id("seasons");
  // The factories keep a reference to def after this function returns, which holds because the
  // tables are static.
  for (const PanelPieceDef& def : kPieces)
    registry.add(std::string(def.object),
                 [&def, seasons] { return std::make_unique<PanelPiece>(def, seasons); });
  for (const ScoreLabelDef& def : kLabels)
    registry.add(std::string(def.object), [&def] { return std::make_unique<ScoreLabel>(def); });
}

}  // namespace skyshot

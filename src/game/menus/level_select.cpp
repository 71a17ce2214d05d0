// SPDX-License-Identifier: MIT
#include <array>
#include <string>

#include "game/level/catalogue.h"
#include "game/variables.h"
#include "game/menus/menu_parts.h"
#include "game/progress/keys.h"
#include "game/progress/progress_access.h"
#include "game/buttons.h"
#include "engine/registry.h"
#include "engine/rooms.h"
#include "engine/world.h"

namespace skyshot {

namespace {

constexpr int kLevelsPerLocation = 4;
constexpr int kStarsPerLocation = 12;

// The layout of every level select: four columns, day to dawn. Each column
// has its level button with the lock icon over it, the best score below and
// the three star slots below that.
constexpr std::array<double, 4> kColumnX = {128, 352, 608, 832};
constexpr double kButtonY = 190;
constexpr std::array<double, 4> kScoreX = {120, 340, 595, 825};
constexpr double kScoreY = 307;
constexpr std::array<double, 12> kSlotX = {64,  128, 192, 288, 352, 416,
                                           544, 608, 672, 768, 832, 896};
/// Where an earned star stands: lower on the mountains screen than elsewhere.
constexpr double kMountainsStarY = 360, kOtherStarY = 354;
/// Slots start just below the screen, so a star that is not earned falls out
/// of sight and an earned one appears at its place.
constexpr double kSlotStartY = 580;
constexpr double kFallSpeed = 4;
constexpr Rgb kScoreColour{255, 255, 255};

std::string lockIconName(int level) {
  // Level 12's icon is spelt with a capital L.
  return "o_lvl" + std::to_string(level) + (level == 12 ? "_Lock" : "_lock");
}
std::string scoreLabelName(int level) {
  return "lvl" + std::to_string(level) + "_score2";
}
std::string numbered(std::string_view family, int n) {
  return std::string(family) + (n == 1 ? std::string() : std::to_string(n));
}

/// Starts its level; levels 2 .. 16 only once their lock flag, read from the
/// store when the button is created, is 1. A closed one ignores presses.
class LevelButton final : public InstantButton {
 public:
  LevelButton(const LevelRecord& level, RoomId room)
      : InstantButton(true), level_(level), room_(room) {}
  void create(World& w) override {
    if (level_.number > 1) w.g()[var::lvl_lock(level_.number)] = progress(w).read(level_.lockKey());
  }

 protected:
  bool gateOpen(const World& w) const override {
    return level_.number == 1 || w.g()[var::lvl_lock(level_.number)] == 1;
  }
  void action(World& w) override { w.gotoRoom(room_); }
  ButtonFacts role(const World&) const override { return {.main = true}; }

 private:
  const LevelRecord& level_;
  RoomId room_;
};

/// Covers a closed level; gone in the first frame once the level is open.
class LockIcon final : public Instance {
 public:
  explicit LockIcon(const LevelRecord& level) : level_(level) {}
  void create(World& w) override { w.g()[var::lvl_lock(level_.number)] = progress(w).read(level_.lockKey()); }
  void step(World& w) override {
    if (w.g()[var::lvl_lock(level_.number)] == 1) w.remove(*this);
  }

 private:
  const LevelRecord& level_;
};

/// The level's best score, read from the store when the label is created.
class BestScoreLabel final : public Instance {
 public:
  explicit BestScoreLabel(const LevelRecord& level) : level_(level) {}
  void create(World& w) override {
    w.g()[var::lvl_score3(level_.number)] = progress(w).read(level_.bestScoreKey());
  }
  void draw(World& w) override {
    w.setFont("Menu_score");
    w.setColor(kScoreColour);
    w.drawNumber(kScoreX[static_cast<size_t>(level_.column() - 1)], kScoreY,
                 w.g()[var::lvl_score3(level_.number)]);
  }

 private:
  const LevelRecord& level_;
};

/// Reloads its location's twelve star flags from the store every frame.
class StarsController final : public Instance {
 public:
  explicit StarsController(int location) : first_(kStarsPerLocation * (location - 1) + 1) {}
  void step(World& w) override {
    for (int k = first_; k < first_ + kStarsPerLocation; ++k)
      w.g()[var::star(k)] = progress(w).read(starKey(k));
  }

 private:
  int first_;
};

/// Star slot k (1 .. 12) shows star k of whichever location's screen it is
/// on: it watches the flags k, k + 12, k + 24 and k + 36, stands at its place
/// once one of them is 1, and falls otherwise.
class StarSlot final : public Instance {
 public:
  explicit StarSlot(int slot) : slot_(slot) {}
  void create(World& w) override {
    vsp = kFallSpeed;
    for (int loc = 0; loc < 4; ++loc) flag(w, loc) = 0;
  }
  void step(World& w) override {
    if (flag(w, 0) == 1) standAt(kMountainsStarY);
    // The first slot takes its speed before it looks at the other locations,
    // so a star it finds there still drops once more in that frame.
    if (slot_ == 1) setVerticalSpeed(vsp);
    for (int loc = 1; loc < 4; ++loc)
      if (flag(w, loc) == 1) standAt(kOtherStarY);
    if (slot_ != 1) setVerticalSpeed(vsp);
  }
  void vars(VarSink& out) const override { out.add("vsp", vsp); }

  double vsp = 0;  ///< fall speed, pixels per frame

 private:
  Number& flag(World& w, int location) const {
    return w.g()[var::star(slot_ + kStarsPerLocation * location)];
  }
  void standAt(double py) {
    x = kSlotX[static_cast<size_t>(slot_ - 1)];
    y = py;
    vsp = 0;
  }
  int slot_;
};

}  // namespace

void addLevelSelects(Registry& registry, Rooms& rooms) {
  for (const LevelRecord& level : levels()) {
    const RoomId room = rooms.id(level.room);
    registry.add(std::string(level.button),
                 [&level, room] { return std::make_unique<LevelButton>(level, room); });
    if (level.number > 1)
      registry.add(lockIconName(level.number),
                   [&level] { return std::make_unique<LockIcon>(level); });
    registry.add(scoreLabelName(level.number),
                 [&level] { return std::make_unique<BestScoreLabel>(level); });
  }
  for (int location = 1; location <= 4; ++location)
    registry.add(numbered("o_stars_controller", location),
                 [location] { return std::make_unique<StarsController>(location); });
  for (int slot = 1; slot <= kStarsPerLocation; ++slot)
    registry.add(numbered("stars", slot), [slot] { return std::make_unique<StarSlot>(slot); });

  for (int location = 1; location <= 4; ++location) {
    const LevelRecord& day = level(kLevelsPerLocation * (location - 1) + 1);
    RoomDef& room = rooms.at(day.select);
    room.placed.push_back({"back_to_seasons", 56, 40});
    for (int c = 0; c < kLevelsPerLocation; ++c) {
      const LevelRecord& lv = level(day.number + c);
      const double cx = kColumnX[static_cast<size_t>(c)];
      room.placed.push_back({std::string(lv.button), cx, kButtonY});
      if (lv.number > 1) room.placed.push_back({lockIconName(lv.number), cx, kButtonY});
      room.placed.push_back({scoreLabelName(lv.number), kScoreX[static_cast<size_t>(c)], kScoreY});
    }
    // The controller comes before the slots, so earned stars show in the first frame.
    room.placed.push_back({numbered("o_stars_controller", location), 0, 0});
    for (int slot = 1; slot <= kStarsPerLocation; ++slot)
      room.placed.push_back(
          {numbered("stars", slot), kSlotX[static_cast<size_t>(slot - 1)], kSlotStartY});
  }
}

}  // namespace skyshot

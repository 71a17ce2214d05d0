// SPDX-License-Identifier: MIT
#include <array>
#include <memory>
#include <string_view>

#include "game/menus/links.h"
#include "game/menus/menu_parts.h"
#include "game/buttons.h"
#include "engine/registry.h"
#include "engine/rooms.h"
#include "engine/world.h"

namespace skyshot {

namespace {

struct Placed {
  std::string_view object;
  double x, y;
};

/// Leads on to the location select, the room after the menu.
class PlayButton final : public DelayedButton {
 protected:
  void created(World& w) override { w.platform().ads->show(kAdSlotMenu, x, y); }
  void action(World& w) override { w.gotoNext(); }
  ButtonFacts role() const override { return {.main = true}; }
};

/// Lays the About page over the menu. It stays pressable there: each press
/// wakes the page's earlier pieces and adds one more of each.
class AboutButton final : public InstantButton {
 public:
  AboutButton(const Kind& page, const Kind& back) : InstantButton(true), page_(page), back_(back) {}

 protected:
  void action(World& w) override {
    w.freezeAll(this);
    w.thaw(page_);
    w.thaw(back_);
    w.create(back_, 100, 470);
    w.create(page_, x / 2 + 70, y / 2);
  }

 private:
  const Kind& page_;
  const Kind& back_;
};

/// The menu's pieces the About page's back button wakes.
constexpr std::array<std::string_view, 9> kMenuPieces = {
    "o_play_btn", "o_menu_logo", "o_about_btn", "o_go_Quillfen",   "o_go_FB",
    "o_go_TW",    "o_rate_me",   "o_mg",        "o_adv_controller"};
using MenuPieces = std::array<const Kind*, kMenuPieces.size()>;

/// What the menu's creation step adds, resolved at assembly.
struct MenuStart {
  const Kind* about;
  const Kind* play;
  const Kind* logo;
};

/// Closes the About page: wakes the menu's pieces (not the About image, not
/// the tiles the ad controller left) and goes away.
class AboutBackButton final : public DelayedButton {
 public:
  explicit AboutBackButton(const MenuPieces& pieces) : pieces_(pieces) {}

 protected:
  void action(World& w) override {
    w.freezeAll(this);
    for (const Kind* piece : pieces_) w.thaw(*piece);
    w.remove(*this);
  }
  ButtonFacts role() const override { return {.back = ButtonFacts::Back::Page}; }

 private:
  const MenuPieces& pieces_;
};

void menuCreationStep(World& w, const MenuStart& start) {
  w.create(*start.about, 900, 480);
  w.create(*start.play, 500, 450);
  w.create(*start.logo, 480, 180);
  w.platform().ads->hide(kAdSlotMenu);
  w.platform().ads->hide(kAdSlotPanels);
  w.platform().ads->hide(kAdSlotLoading);
}

}  // namespace

void addMainMenu(Registry& registry, Rooms& rooms) {
  registry.add<PlayButton>("o_play_btn");
  const Kind& aboutPage = registry.kind("o_about");
  const Kind& aboutBack = registry.kind("o_back_btn");
  registry.add("o_about_btn",
               [&aboutPage, &aboutBack] { return std::make_unique<AboutButton>(aboutPage, aboutBack); });
  auto pieces = std::make_shared<MenuPieces>();
  for (size_t i = 0; i < kMenuPieces.size(); ++i) (*pieces)[i] = &registry.kind(kMenuPieces[i]);
  registry.add("o_back_btn", [pieces = std::shared_ptr<const MenuPieces>(pieces)] {
    return std::make_unique<AboutBackButton>(*pieces);
  });
  registry.add<Picture>("o_menu_logo");
  registry.add<Picture>("o_about");

  // The maker's pages stacked at the bottom left, the two social icons side
  // by side at the bottom right, between the play button and the About
  // button; the ad controller stands where it puts its tiles (it has no art).
  RoomDef& menu = rooms.at("menu");
  static constexpr std::array<Placed, 5> kLinks = {{{"o_go_Quillfen", 100, 330},
                                                    {"o_mg", 100, 400},
                                                    {"o_rate_me", 100, 470},
                                                    {"o_go_FB", 712, 480},
                                                    {"o_go_TW", 788, 480}}};
  for (const Placed& link : kLinks)
    menu.placed.push_back({std::string(link.object), link.x, link.y});
  menu.placed.push_back({"o_adv_controller", kTileX, kTileY});
  const MenuStart start{&registry.kind("o_about_btn"), &registry.kind("o_play_btn"),
                        &registry.kind("o_menu_logo")};
  menu.creationStep.push_back([start](World& w) { menuCreationStep(w, start); });
}

}  // namespace skyshot

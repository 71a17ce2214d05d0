#include <array>
#include <string_view>

#include "game/menus/links.h"
#include "game/menus/menu_parts.h"
#include "game/buttons.h"
#include "engine/registry.h"
#include "engine/rooms.h"
#include "engine/world.h"

namespace skyshot {

namespace {

constexpr int kMenuAdSlot = 0;
constexpr int kPanelAdSlot = 2;
constexpr int kLoadingAdSlot = 1;

struct Placed {
  std::string_view object;
  double x, y;
};

/// Leads on to the location select, the room after the menu.
class PlayButton final : public DelayedButton {
 protected:
  void created(World& w) override { w.platform().ads->show(kMenuAdSlot, x, y); }
  void action(World& w) override { w.gotoNext(); }
};

/// Lays the About page over the menu. It stays pressable there: each press
/// wakes the page's earlier pieces and adds one more of each.
class AboutButton final : public InstantButton {
 public:
  AboutButton() : InstantButton(true) {}

 protected:
  void action(World& w) override {
    w.freezeAll(this);
    w.thaw("o_about");
    w.thaw("o_back_btn");
    w.create("o_back_btn", 100, 470);
    w.create("o_about", x / 2 + 70, y / 2);
  }
};

/// Closes the About page: wakes the menu's pieces (not the About image, not
/// the tiles the ad controller left) and goes away.
class AboutBackButton final : public DelayedButton {
 protected:
  void action(World& w) override {
    w.freezeAll(this);
    static constexpr std::array<std::string_view, 9> kMenuPieces = {
        "o_play_btn", "o_menu_logo", "o_about_btn", "o_go_Quillfen",   "o_go_FB",
        "o_go_TW",    "o_rate_me",   "o_mg",        "o_adv_controller"};
    for (std::string_view piece : kMenuPieces) w.thaw(piece);
    w.remove(*this);
  }
};

void menuCreationStep(World& w) {
  w.create("o_about_btn", 900, 480);
  w.create("o_play_btn", 500, 450);
  w.create("o_menu_logo", 480, 180);
  w.platform().ads->hide(kMenuAdSlot);
  w.platform().ads->hide(kPanelAdSlot);
  w.platform().ads->hide(kLoadingAdSlot);
}

}  // namespace

void addMainMenu(Registry& registry, Rooms& rooms) {
  registry.add<PlayButton>("o_play_btn");
  registry.add<AboutButton>("o_about_btn");
  registry.add<AboutBackButton>("o_back_btn");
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
  menu.creationStep.push_back(menuCreationStep);
}

}  // namespace skyshot

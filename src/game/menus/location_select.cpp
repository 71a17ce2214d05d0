#include <array>
#include <span>
#include <string_view>

#include "game/menus/menu_parts.h"
#include "game/buttons.h"
#include "engine/registry.h"
#include "engine/rooms.h"
#include "engine/world.h"

namespace skyshot {

namespace {

constexpr int kPanelAdSlot = 2;
constexpr int kLoadingAdSlot = 1;

struct Piece {
  std::string_view object;
  double x, y;
};

/// One page of the location select: its page button, its three images and
/// its location play buttons, at the places a page switch puts them.
struct Page {
  Piece turner;
  std::array<Piece, 3> images;
  std::span<const Piece> buttons;
};

constexpr std::array<Piece, 3> kPage1Buttons = {
    {{"o_play_mountains", 200, 260}, {"o_play_tropics", 480, 260}, {"o_play_city", 764, 260}}};
constexpr std::array<Piece, 1> kPage2Buttons = {{{"o_play_desert", 200, 264}}};

constexpr Page kPage1{{"o_lvl_next_btn", 920, 284},
                      {{{"o_mountains", 212, 280}, {"o_tropics", 512, 288}, {"o_city", 792, 292}}},
                      kPage1Buttons};
constexpr Page kPage2{{"o_back_lvl", 44, 288},
                      {{{"o_desert", 212, 280}, {"o_coming", 512, 288}, {"o_coming2", 792, 292}}},
                      kPage2Buttons};
constexpr Piece kBackToMenu{"o_back_menu_btn", 56, 40};

/// Shows a page: everything else freezes; every earlier copy of the page's
/// pieces wakes up and one new copy of each joins them.
void showPage(World& w, const Instance& caller, const Page& page) {
  w.freezeAll(&caller);
  for (const Piece& p : page.images) w.thaw(p.object);
  w.thaw(page.turner.object);
  w.create(page.turner.object, page.turner.x, page.turner.y);
  for (const Piece& p : page.images) w.create(p.object, p.x, p.y);
  w.thaw(kBackToMenu.object);
  w.create(kBackToMenu.object, kBackToMenu.x, kBackToMenu.y);
  for (const Piece& p : page.buttons) w.thaw(p.object);
  for (const Piece& p : page.buttons) w.create(p.object, p.x, p.y);
}

/// o_lvl_next_btn and o_back_lvl: turn to the other page and go away.
class PageTurner final : public InstantButton {
 public:
  explicit PageTurner(const Page& to) : InstantButton(true), to_(to) {}
  // The click comes before the page switch here.
  void press(World& w) override {
    scale = kPressedLook;
    w.playSound(kClickSound);
    action(w);
  }

 protected:
  void action(World& w) override {
    showPage(w, *this, to_);
    w.remove(*this);
  }

 private:
  const Page& to_;
};

/// A location play button: on to its level select.
class LocationButton final : public DelayedButton {
 public:
  explicit LocationButton(std::string_view room) : room_(room) {}

 protected:
  void action(World& w) override { w.gotoRoom(room_); }

 private:
  std::string_view room_;
};

/// o_back_menu_btn: back to the room before this one, the main menu. It
/// stays small after a press.
class BackToMenuButton final : public DelayedButton {
 public:
  BackToMenuButton() : DelayedButton({}, kPressedLook) {}

 protected:
  void action(World& w) override { w.gotoPrevious(); }
};

/// back_to_seasons, the level selects' way back. It stays small after a press.
class BackToSeasonsButton final : public DelayedButton {
 public:
  BackToSeasonsButton() : DelayedButton({}, kPressedLook) {}

 protected:
  void action(World& w) override { w.gotoRoom("seasons"); }
};

/// o_go_menu counts and shows its presses like any delayed button; its
/// firing switches no room and changes nothing on the screen.
class GoMenuButton final : public DelayedButton {
 protected:
  void action(World&) override {}
};

void seasonsCreationStep(World& w) {
  w.platform().ads->hide(kPanelAdSlot);
  w.platform().ads->hide(kLoadingAdSlot);
}

}  // namespace

void addLocationSelect(Registry& registry, Rooms& rooms) {
  for (const Page* page : {&kPage1, &kPage2}) {
    for (const Piece& image : page->images) registry.add<Picture>(std::string(image.object));
  }
  registry.add(std::string(kPage1.turner.object),
               [] { return std::make_unique<PageTurner>(kPage2); });
  registry.add(std::string(kPage2.turner.object),
               [] { return std::make_unique<PageTurner>(kPage1); });
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kLocations = {
      {{"o_play_mountains", "mountains"},
       {"o_play_tropics", "tropics"},
       {"o_play_city", "sity"},
       {"o_play_desert", "desert"}}};
  for (const auto& location : kLocations) {
    const std::string_view room = location.second;
    registry.add(std::string(location.first), [room] { return std::make_unique<LocationButton>(room); });
  }
  registry.add<BackToMenuButton>(std::string(kBackToMenu.object));
  registry.add<BackToSeasonsButton>("back_to_seasons");
  registry.add<GoMenuButton>("o_go_menu");

  // The room opens on page 1, laid out as a turn to page 1 would lay it out.
  RoomDef& seasons = rooms.at("seasons");
  auto place = [&seasons](const Piece& p) {
    seasons.placed.push_back({std::string(p.object), p.x, p.y});
  };
  place(kPage1.turner);
  for (const Piece& p : kPage1.images) place(p);
  place(kBackToMenu);
  for (const Piece& p : kPage1.buttons) place(p);
  seasons.creationStep.push_back(seasonsCreationStep);
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "game/menus/menu_parts.h"
#include "game/buttons.h"
#include "engine/registry.h"
#include "engine/rooms.h"
#include "engine/world.h"

namespace skyshot {

namespace {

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

/// A page's pieces as kinds, in the page's order, resolved at assembly.
struct PageKinds {
  const Page* page;
  const Kind* turner;
  std::array<const Kind*, 3> images;
  std::vector<const Kind*> buttons;
  const Kind* backToMenu;
};

PageKinds resolvePage(Registry& registry, const Page& page) {
  PageKinds out{&page, &registry.kind(page.turner.object), {}, {}, &registry.kind(kBackToMenu.object)};
  for (size_t i = 0; i < page.images.size(); ++i) out.images[i] = &registry.kind(page.images[i].object);
  for (const Piece& p : page.buttons) out.buttons.push_back(&registry.kind(p.object));
  return out;
}

/// Shows a page: everything else freezes; every earlier copy of the page's
/// pieces wakes up and one new copy of each joins them.
void showPage(World& w, const Instance& caller, const PageKinds& kinds) {
  const Page& page = *kinds.page;
  w.freezeAll(&caller);
  for (const Kind* k : kinds.images) w.thaw(*k);
  w.thaw(*kinds.turner);
  w.create(*kinds.turner, page.turner.x, page.turner.y);
  for (size_t i = 0; i < page.images.size(); ++i)
    w.create(*kinds.images[i], page.images[i].x, page.images[i].y);
  w.thaw(*kinds.backToMenu);
  w.create(*kinds.backToMenu, kBackToMenu.x, kBackToMenu.y);
  for (const Kind* k : kinds.buttons) w.thaw(*k);
  for (size_t i = 0; i < page.buttons.size(); ++i)
    w.create(*kinds.buttons[i], page.buttons[i].x, page.buttons[i].y);
}

/// o_lvl_next_btn and o_back_lvl: turn to the other page and go away.
class PageTurner final : public InstantButton {
 public:
  explicit PageTurner(const PageKinds& to) : InstantButton(true), to_(to) {}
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
  // The turner back to the first page is the second page's way back.
  ButtonFacts role(const World&) const override {
    return {.back = to_.page == &kPage1 ? ButtonFacts::Back::Page : ButtonFacts::Back::None};
  }

 private:
  const PageKinds& to_;
};

/// A location play button: on to its level select.
class LocationButton final : public DelayedButton {
 public:
  explicit LocationButton(RoomId room) : room_(room) {}

 protected:
  void action(World& w) override { w.gotoRoom(room_); }
  ButtonFacts role() const override { return {.main = true}; }

 private:
  RoomId room_;
};

/// o_back_menu_btn: back to the room before this one, the main menu. It
/// stays small after a press.
class BackToMenuButton final : public DelayedButton {
 public:
  BackToMenuButton() : DelayedButton({}, kPressedLook) {}

 protected:
  void action(World& w) override { w.gotoPrevious(); }
  ButtonFacts role() const override { return {.back = ButtonFacts::Back::Screen}; }
};

/// back_to_seasons, the level selects' way back. It stays small after a press.
class BackToSeasonsButton final : public DelayedButton {
 public:
  explicit BackToSeasonsButton(RoomId seasons) : DelayedButton({}, kPressedLook), seasons_(seasons) {}

 protected:
  void action(World& w) override { w.gotoRoom(seasons_); }
  ButtonFacts role() const override { return {.back = ButtonFacts::Back::Screen}; }

 private:
  RoomId seasons_;
};

/// o_go_menu counts and shows its presses like any delayed button; its
/// firing switches no room and changes nothing on the screen.
class GoMenuButton final : public DelayedButton {
 protected:
  void action(World&) override {}
  ButtonFacts role() const override { return {.acts = false}; }
};

void seasonsCreationStep(World& w) {
  w.platform().ads->hide(kAdSlotPanels);
  w.platform().ads->hide(kAdSlotLoading);
}

}  // namespace

void addLocationSelect(Registry& registry, Rooms& rooms) {
  for (const Page* page : {&kPage1, &kPage2}) {
    for (const Piece& image : page->images) registry.add<Picture>(std::string(image.object));
  }
  auto page1 = std::make_shared<const PageKinds>(resolvePage(registry, kPage1));
  auto page2 = std::make_shared<const PageKinds>(resolvePage(registry, kPage2));
  registry.add(std::string(kPage1.turner.object),
               [page2] { return std::make_unique<PageTurner>(*page2); });
  registry.add(std::string(kPage2.turner.object),
               [page1] { return std::make_unique<PageTurner>(*page1); });
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kLocations = {
      {{"o_play_mountains", "mountains"},
       {"o_play_tropics", "tropics"},
       {"o_play_city", "sity"},
       {"o_play_desert", "desert"}}};
  for (const auto& location : kLocations) {
    const RoomId room = rooms.id(location.second);
    registry.add(std::string(location.first), [room] { return std::make_unique<LocationButton>(room); });
  }
  registry.add<BackToMenuButton>(std::string(kBackToMenu.object));
  const RoomId seasonsRoom = rooms.id("seasons");
  registry.add("back_to_seasons",
               [seasonsRoom] { return std::make_unique<BackToSeasonsButton>(seasonsRoom); });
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

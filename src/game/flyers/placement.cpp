#include "game/flyers/placement.h"

#include <string>

#include "game/flyers/banners.h"
#include "game/flyers/pickups.h"
#include "game/flyers/spawners.h"
#include "engine/rooms.h"

namespace skyshot {

namespace {

// The progression: the mountains open with birds only; planes join from the
// third level; the city adds a second plane route at sunset and dawn; the
// desert doubles the birds, and its last two levels double the planes too.
// Every level drops crates and shows all four banners. Tokens cost a shot and
// do nothing else: they come as decoys, one now and then in the early levels,
// two a level and sooner from the city on.
constexpr std::array<LevelFlyers, 16> kLevelFlyers = {{
    //  level  birds  planes  crates  tokens (frames of play)
    {1, 1, 0, true, {0, 0}},
    {2, 1, 0, true, {450, 0}},
    {3, 1, 1, true, {0, 0}},
    {4, 1, 1, true, {300, 0}},
    {5, 1, 1, true, {400, 0}},
    {6, 1, 1, true, {300, 900}},
    {7, 1, 1, true, {350, 0}},
    {8, 1, 1, true, {300, 900}},
    {9, 1, 1, true, {250, 0}},
    {10, 1, 1, true, {400, 900}},
    {11, 1, 2, true, {300, 700}},
    {12, 1, 2, true, {250, 900}},
    {13, 2, 1, true, {300, 800}},
    {14, 2, 1, true, {250, 900}},
    {15, 2, 2, true, {200, 700}},
    {16, 2, 2, true, {200, 800}},
}};

// Tokens stand in a column each side of the middle, so two never overlap.
constexpr std::array<double, 2> kTokenX = {300, 660};
// A token placed at this height reaches the top of the screen after `frames`.
double tokenY(int frames) {
  return kCrateSpawnY - static_cast<double>(kPickupFallSpeed) * frames;
}

}  // namespace

std::span<const LevelFlyers> levelFlyers() {
  return kLevelFlyers;
}

void placeFlyers(Rooms& rooms) {
  const auto spawners = spawnerKinds();
  for (const LevelFlyers& l : kLevelFlyers) {
    const std::string room = "lvl" + std::to_string(l.level);
    for (int i = 0; i < l.birdSpawners; ++i)
      rooms.place(room, std::string(spawners[0].object), 0, 0);
    for (int i = 0; i < l.planeSpawners; ++i)
      rooms.place(room, std::string(spawners[1].object), 0, 0);
    if (l.crates) rooms.place(room, std::string(kCrateSpawner), kCrateSpawnX, kCrateSpawnY);
    for (const BannerKind& b : bannerKinds()) rooms.place(room, std::string(b.object), 0, 0);
    for (size_t t = 0; t < l.tokens.size(); ++t)
      if (l.tokens[t] > 0)
        rooms.place(room, std::string(kSlowTimeToken), kTokenX[t], tokenY(l.tokens[t]));
  }
}

}  // namespace skyshot

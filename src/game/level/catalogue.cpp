// SPDX-License-Identifier: MIT
#include "game/level/catalogue.h"

#include <algorithm>

namespace skyshot {

// The sixteen levels, in play order. Each location opens above where the one
// before it opened (one star at 250, 700, 1100 and 1400 for the four days),
// so a player who has learnt one sky meets a harder target in the next. Time and ammunition trade off against each other: a short clock comes
// with more shots (level 3: 30 ticks, 45 shots) and a long clock with fewer
// (level 12: 46 ticks, 20 shots). Level 13, the desert's first, gives 42 ticks
// and 30 shots, between its neighbours (46 / 20 and 40 / 40), for its 1400 to
// win.
//
// The flyers: the mountains open with birds only; planes join from the third
// level; the city adds a second plane route at sunset and dawn; the desert
// doubles the birds, and its last two levels double the planes too. Every
// level drops crates and shows all four banners. Tokens cost a shot and do
// nothing else: they come as decoys, one now and then in the early levels,
// two a level and sooner from the city on.
using enum Flock;

// The flyers a level sends, by object. A bird that flies in one level only is
// a row of the flyer table and a name in that level's list.
constexpr std::array<std::string_view, 12> kBirds = {
    "o_bird_1",  "o_afro_revers",    "o_orel", "o_orel_revers", "o_fire_bird", "o_fire_bird_revers",
    "o_colibri", "o_colibri_revers", "o_sova", "o_sova_revers", "o_tukan",     "o_tukan_revers"};
constexpr auto kBirdsAndPlanes = [] {
  std::array<std::string_view, kBirds.size() + 2> flyers{};
  std::copy(kBirds.begin(), kBirds.end(), flyers.begin());
  flyers[kBirds.size()] = "o_plane";
  flyers[kBirds.size() + 1] = "o_plane_revers";
  return flyers;
}();

static constexpr std::array<LevelRecord, kLevelCount> kLevels = {{
    // number, room, its level select, time of day, its button, clock, gun,
    // time, ammunition, thresholds; the spawners it places, the flyers they
    // send, crates, tokens
    {1, "lvl1", "mountains", "day", "o_play_m_day", "o_timer_score_ammo", "o_shooter", 30, 20, 250, 350, 450,
     {Birds}, kBirds, true, {0, 0}},
    {2, "lvl2", "mountains", "night", "o_play_m_night", "o_timer_score_ammo2", "o_shooter2", 45, 25, 500, 650, 750,
     {Birds}, kBirds, true, {450, 0}},
    {3, "lvl3", "mountains", "sunset", "o_play_m_sunset", "o_timer_score_ammo3", "o_shooter3", 30, 45, 600, 750, 800,
     {Birds, Planes}, kBirdsAndPlanes, true, {0, 0}},
    {4, "lvl4", "mountains", "dawn", "o_play_m_dawn", "o_timer_score_ammo4", "o_shooter4", 35, 35, 650, 800, 850,
     {Birds, Planes}, kBirdsAndPlanes, true, {300, 0}},
    {5, "lvl5", "tropics", "day", "o_play_t_day", "o_timer_score_ammo5", "o_shooter5", 35, 25, 700, 750, 900,
     {Birds, Planes}, kBirdsAndPlanes, true, {400, 0}},
    {6, "lvl6", "tropics", "night", "o_play_t_night", "o_timer_socre_ammo6", "o_shooter6", 46, 31, 1200, 1300, 1400,
     {Birds, Planes}, kBirdsAndPlanes, true, {300, 900}},
    {7, "lvl7", "tropics", "sunset", "o_play_t_sunset", "o_timer_score_ammo7", "o_shooter7", 25, 35, 700, 750, 800,
     {Birds, Planes}, kBirdsAndPlanes, true, {350, 0}},
    {8, "lvl8", "tropics", "dawn", "o_play_t_dawn", "o_timer_score_ammo8", "o_shooter8", 45, 20, 900, 1100, 1200,
     {Birds, Planes}, kBirdsAndPlanes, true, {300, 900}},
    {9, "lvl9", "sity", "day", "o_play_s_day", "o_timer_socre_ammo9", "o_shooter9", 30, 30, 1100, 1200, 1300,
     {Birds, Planes}, kBirdsAndPlanes, true, {250, 0}},
    {10, "lvl10", "sity", "night", "o_play_s_night", "o_timer_score_ammo10", "o_shooter10", 40, 25, 1150, 1300, 1350,
     {Birds, Planes}, kBirdsAndPlanes, true, {400, 900}},
    {11, "lvl11", "sity", "sunset", "o_play_s_sunset", "o_timer_score_ammo11", "o_shooter11", 35, 30, 1300, 1400, 1500,
     {Birds, Planes, Planes}, kBirdsAndPlanes, true, {300, 700}},
    {12, "lvl12", "sity", "dawn", "o_play_s_dawn", "o_timer_score_ammo12", "o_shooter12", 46, 20, 1450, 1550, 1600,
     {Birds, Planes, Planes}, kBirdsAndPlanes, true, {250, 900}},
    {13, "lvl13", "desert", "day", "o_play_d_day", "o_timer_score_ammo13", "o_shooter13", 42, 30, 1400, 1500, 1700,
     {Birds, Birds, Planes}, kBirdsAndPlanes, true, {300, 800}},
    {14, "lvl14", "desert", "night", "o_play_d_night", "o_timer_score_ammo14", "o_shooter14", 40, 40, 1500, 1600, 1700,
     {Birds, Birds, Planes}, kBirdsAndPlanes, true, {250, 900}},
    {15, "lvl15", "desert", "sunset", "o_play_d_sunset", "o_timer_score_ammo15", "o_shooter15", 36, 28, 1300, 1500, 1650,
     {Birds, Birds, Planes, Planes}, kBirdsAndPlanes, true, {200, 700}},
    {16, "lvl16", "desert", "dawn", "o_play_d_dawn", "o_timer_score_ammo16", "o_shooter16", 38, 32, 1700, 1900, 2100,
     {Birds, Birds, Planes, Planes}, kBirdsAndPlanes, true, {200, 800}},
}};

const std::array<LevelRecord, kLevelCount>& levels() { return kLevels; }

const LevelRecord& level(int n) { return kLevels[static_cast<size_t>(n - 1)]; }

const LevelRecord* levelOfRoom(std::string_view room) {
  for (const LevelRecord& r : kLevels)
    if (r.room == room) return &r;
  return nullptr;
}

}  // namespace skyshot

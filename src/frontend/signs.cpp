// SPDX-License-Identifier: MIT
#include "frontend/signs.h"

#include <algorithm>
#include <string>

#include "engine/stage.h"
#include "frontend/texts.h"
#include "game/game.h"

namespace skyshot {

namespace {

using Align = OverlayItem::Align;

// The game's own colours: the panels' beige, the HUD's red clock, a gold for
// good news, the dark of the outlines and plates.
constexpr Rgb kBeige{231, 205, 149};
constexpr Rgb kClockRed{255, 0, 0};
constexpr Rgb kGold{255, 214, 102};
constexpr Rgb kInk{16, 20, 38};

// The HUD as the level clock draws it: font, colour and top-left corner.
struct HudNumber {
  std::string_view font;
  Rgb color;
  double x, y;
};
constexpr HudNumber kScoreHud{"BadaBoom", kWhite, 15, 15};
constexpr HudNumber kTimeHud{"Timer", kClockRed, 445, 25};
constexpr HudNumber kShotsHud{"AMMO", kWhite, 145, 445};

// Level select: the star slots stand 64 pixels apart round their tile's
// middle, their bottoms near y 385; the star scores go under them.
constexpr double kStarSpacing = 64;
constexpr double kTileTargetsY = 387;  // clear of the WATCH BEST offer below (its top at 412)

// The loading card over the sky, above "LOADING...".
constexpr double kCardLeft = 320, kCardTop = 140, kCardWidth = 320, kCardHeight = 250;
// The win star's art, small, beside each target on the card.
constexpr std::string_view kStarArt = "o_star3";

// The panels: the lose panel's line sits between its score box and its
// stars, the win panel's "NEW BEST!" between its score box and "STARS".
constexpr double kPanelMiddle = 480;
constexpr double kLoseLineY = 272;
constexpr double kNewBestY = 278;

// Where the desktop's mute sign and the volume stand.
constexpr double kMuteRight = 948, kMuteTop = 508;
constexpr double kVolumeTop = 470, kVolumeBarWidth = 14, kVolumeBarGap = 4,
                 kVolumeBarHeight = 22;

std::string number(Number n) { return std::to_string(n); }

OverlayItem text(std::string text, std::string_view font, double x, double y, Rgb color,
                 Align align = Align::Left, double pad = 0) {
  OverlayItem item;
  item.kind = OverlayItem::Kind::Text;
  item.text = std::move(text);
  item.font = font;
  item.x = x;
  item.y = y;
  item.color = color;
  item.align = align;
  item.pad = pad;
  return item;
}

OverlayItem plate(double x, double y, double w, double h, Rgb color, double alpha) {
  OverlayItem item;
  item.kind = OverlayItem::Kind::Plate;
  item.x = x, item.y = y, item.w = w, item.h = h;
  item.color = color;
  item.alpha = alpha;
  return item;
}

OverlayItem ring(double x, double y, double radius, double width, Rgb color, double alpha) {
  OverlayItem item;
  item.kind = OverlayItem::Kind::Ring;
  item.x = x, item.y = y, item.w = radius, item.h = width;
  item.color = color;
  item.alpha = alpha;
  return item;
}

OverlayItem sprite(std::string_view object, double x, double y, double scale) {
  OverlayItem item;
  item.kind = OverlayItem::Kind::Sprite;
  item.sprite = Manifest::builtIn().idOf(object);
  item.x = x, item.y = y;
  item.scale = scale;
  return item;
}

// "NEED 450 · YOU HAD 380"
std::string shortfall(int need, Number had) {
  return std::string(texts::kNeed) + " " + number(need) + std::string(texts::kSeparator) +
         std::string(texts::kYouHad) + " " + number(had);
}

// "TARGETS 250 · 350 · 450"
std::string targetLine(const std::array<int, 3>& targets) {
  std::string line(texts::kTargets);
  for (size_t i = 0; i < targets.size(); ++i)
    line += (i == 0 ? std::string(" ") : std::string(texts::kSeparator)) + number(targets[i]);
  return line;
}

}  // namespace

void Signs::update(const Game& game, const SoundState& sound, double now) {
  Overlay before = std::move(overlay_);
  overlay_.clear();
  levelSelect(game);
  level(game);
  this->sound(sound, now);
  if (overlay_ != before) ++generation_;
}

void Signs::levelSelect(const Game& game) {
  for (const LevelTile& tile : game.levelTiles())
    for (int i = 0; i < 3; ++i)
      overlay_.push_back(text(number(tile.targets[static_cast<size_t>(i)]), kSignFont,
                              tile.x + (i - 1) * kStarSpacing, kTileTargetsY, kWhite, Align::Centre,
                              3));
}

void Signs::level(const Game& game) {
  const LevelStatus s = game.levelStatus();
  if (s.level == 0) {
    bestLevel_ = 0;
    return;
  }
  // Until the end is judged, the kept best is the one to beat.
  const bool judged = s.stage == LevelStage::Won || s.stage == LevelStage::Lost ||
                      s.stage == LevelStage::None;
  if (!judged || bestLevel_ != s.level) {
    bestBefore_ = game.keptBest(s.level);
    bestLevel_ = s.level;
  }

  switch (s.stage) {
    case LevelStage::Loading: {
      // The card ends under the targets when there is no best to show.
      const double height = bestBefore_ > 0 ? kCardHeight : kCardHeight - 60;
      overlay_.push_back(plate(kCardLeft, kCardTop, kCardWidth, height, kInk, 0.55));
      overlay_.push_back(text(std::string(texts::kLevel) + " " + number(s.level), "PauseScore",
                              kPanelMiddle, kCardTop + 12, kBeige, Align::Centre));
      for (int i = 0; i < 3; ++i) {
        const double x = kPanelMiddle + (i - 1) * 95;
        overlay_.push_back(sprite(kStarArt, x, kCardTop + 110, 0.6));
        overlay_.push_back(text(number(s.targets[static_cast<size_t>(i)]), kSignPanelFont, x,
                                kCardTop + 145, kBeige, Align::Centre));
      }
      if (bestBefore_ > 0)
        overlay_.push_back(text(std::string(texts::kBest) + " " + number(bestBefore_), kSignFont,
                                kPanelMiddle, kCardTop + 196, kWhite, Align::Centre));
      break;
    }
    case LevelStage::Starting:
      overlay_.push_back(
          text(targetLine(s.targets), kSignFont, kPanelMiddle, 16, kWhite, Align::Centre, 6));
      break;
    case LevelStage::Playing: {
      // The HUD again, above the flyers, each number on a plate with its label.
      const double pad = 4;
      overlay_.push_back(text(number(s.score), kScoreHud.font, kScoreHud.x, kScoreHud.y,
                              kScoreHud.color, Align::Left, pad));
      overlay_.push_back(text(std::string(texts::kScoreLabel), kSignFont, kScoreHud.x + 2,
                              kScoreHud.y + 58, kWhite, Align::Left, 3));
      overlay_.push_back(text(number(s.time), kTimeHud.font, kTimeHud.x, kTimeHud.y,
                              kTimeHud.color, Align::Left, pad));
      overlay_.push_back(text(std::string(texts::kTimeLabel), kSignFont, kTimeHud.x - 12,
                              kTimeHud.y + 22, kWhite, Align::Right, 3));
      overlay_.push_back(text(number(s.shots), kShotsHud.font, kShotsHud.x, kShotsHud.y,
                              kShotsHud.color, Align::Left, pad));
      overlay_.push_back(text(std::string(texts::kShotsLabel), kSignFont, kShotsHud.x - 12,
                              kShotsHud.y + 14, kWhite, Align::Right, 3));
      // A ring that widens and fades where a shot hit nothing.
      const uint64_t frame = game.world().frame();
      for (const MissedShot& miss : game.missedShots()) {
        if (frame < miss.frame || frame - miss.frame >= kMissFrames) continue;
        const double age = static_cast<double>(frame - miss.frame) / kMissFrames;
        const double radius = 10 + 14 * age, fade = 1 - age;
        overlay_.push_back(ring(miss.x, miss.y, radius, 7, kInk, 0.7 * fade));
        overlay_.push_back(ring(miss.x, miss.y, radius, 3, kWhite, fade));
        overlay_.push_back(ring(miss.x, miss.y, 2, 4, kInk, 0.8 * fade));
      }
      break;
    }
    case LevelStage::Lost: {
      const int need = s.targets[0];
      overlay_.push_back(text(shortfall(need, s.score), kSignPanelFont, kPanelMiddle, kLoseLineY,
                              kBeige, Align::Centre));
      break;
    }
    case LevelStage::Won:
      if (s.score > bestBefore_)
        overlay_.push_back(text(std::string(texts::kNewBest), kSignFont, kPanelMiddle, kNewBestY,
                                kGold, Align::Centre));
      break;
    case LevelStage::Paused:
    case LevelStage::None:
      break;
  }
}

void Signs::sound(const SoundState& sound, double now) {
  if (muteSign_ && sound.muted)
    overlay_.push_back(text(std::string(texts::kSoundOff), kSignFont, kMuteRight, kMuteTop, kGold,
                            Align::Right, 4));
  if (now - sound.changedAt < 0 || now - sound.changedAt >= kVolumeSeconds) return;
  // "VOLUME" and a row of ten bars, the first `volume` of them lit.
  const double barsWidth = kMaxVolume * (kVolumeBarWidth + kVolumeBarGap) - kVolumeBarGap;
  const double labelWidth = 110;
  const double width = labelWidth + barsWidth + 24;
  const double left = kPanelMiddle - width / 2;
  overlay_.push_back(plate(left, kVolumeTop, width, kVolumeBarHeight + 20, kInk, 0.7));
  overlay_.push_back(
      text(std::string(texts::kVolume), kSignFont, left + 12, kVolumeTop + 8, kWhite));
  for (int i = 0; i < kMaxVolume; ++i) {
    const bool lit = !sound.muted && i < sound.volume;
    overlay_.push_back(plate(left + 12 + labelWidth + i * (kVolumeBarWidth + kVolumeBarGap),
                             kVolumeTop + 10, kVolumeBarWidth, kVolumeBarHeight,
                             lit ? kGold : Rgb{90, 96, 120}, 1));
  }
}

}  // namespace skyshot

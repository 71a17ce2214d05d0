// SPDX-License-Identifier: MIT
#include "frontend/overlay_marks.h"

#include "frontend/texts.h"

namespace skyshot {

namespace {

// The focus ring: a bright band between two dark ones, so that it reads on a
// white button, a bright sky and a dark panel alike.
constexpr double kRingGap = 4;    // between the button's box and the ring
constexpr double kRingBand = 4;   // the bright band's width
constexpr Rgb kRingLight{255, 214, 64};
constexpr Rgb kDark{16, 20, 38};
constexpr Rgb kText{255, 255, 255};
constexpr Rgb kHeading{255, 214, 64};
constexpr double kPanelAlpha = 0.86;
// Menu_score is 28 room pixels high; a row takes a little more.
constexpr double kLine = 32;

void box(std::vector<OverlayMark>& out, double x, double y, double w, double h, Rgb c,
         double alpha = 1) {
  out.push_back({.kind = OverlayMark::Kind::Box, .x = x, .y = y, .w = w, .h = h, .color = c,
                 .alpha = alpha});
}

void text(std::vector<OverlayMark>& out, double x, double y, std::string_view t, Rgb c = kText) {
  out.push_back({.kind = OverlayMark::Kind::Text, .x = x, .y = y, .color = c, .text = t,
                 .font = kOverlayMarkFont});
}

// A frame of four bars `band` wide just outside the box grown by `grow`.
void frame(std::vector<OverlayMark>& out, const RoomBox& b, double grow, double band, Rgb c) {
  const double l = b.left - grow - band, t = b.top - grow - band;
  const double w = b.width + 2 * (grow + band), h = b.height + 2 * (grow + band);
  box(out, l, t, w, band, c);
  box(out, l, t + h - band, w, band, c);
  box(out, l, t + band, band, h - 2 * band, c);
  box(out, l + w - band, t + band, band, h - 2 * band, c);
}

void ring(std::vector<OverlayMark>& out, const RoomBox& b) {
  frame(out, b, kRingGap - 2, 2, kDark);
  frame(out, b, kRingGap, kRingBand, kRingLight);
  frame(out, b, kRingGap + kRingBand, 2, kDark);
}

void lockedSign(std::vector<OverlayMark>& out, const RoomBox& b) {
  // Over the tile's middle, where its lock is (the scores and stars below
  // stay in sight).
  const double w = 340, h = 2 * kLine + 12;
  double x = b.left + b.width / 2 - w / 2, y = b.top + b.height / 2 - h / 2;
  if (x < 4) x = 4;
  if (x + w > kRoomWidth - 4) x = kRoomWidth - 4 - w;
  box(out, x, y, w, h, kDark, kPanelAlpha);
  text(out, x + 12, y + 6, texts::kLockedLevel, kHeading);
  text(out, x + 12, y + 6 + kLine, texts::kLockedHint);
}

void notice(std::vector<OverlayMark>& out, std::string_view line) {
  box(out, 250, 8, 460, kLine + 12, kDark, kPanelAlpha);
  text(out, 266, 14, line, kHeading);
}

void quitQuestion(std::vector<OverlayMark>& out) {
  box(out, 0, 0, kRoomWidth, kRoomHeight, kDark, 0.45);
  const double w = 460, h = 3 * kLine + 24, x = (kRoomWidth - w) / 2, y = (kRoomHeight - h) / 2;
  box(out, x, y, w, h, kDark, 0.95);
  frame(out, {x, y, w, h}, 0, 3, kRingLight);
  text(out, x + 24, y + 16, texts::kQuitQuestion, kHeading);
  text(out, x + 24, y + 16 + 1.5 * kLine, texts::kQuitAnswers);
}

void help(std::vector<OverlayMark>& out, bool desktop) {
  box(out, 0, 0, kRoomWidth, kRoomHeight, kDark, kPanelAlpha);
  constexpr double kDoes = 24, kKeyboard = 356, kGamepad = 664;
  double y = 12;
  text(out, kDoes, y, texts::kHelpTitle, kHeading);
  text(out, kKeyboard, y, texts::kHelpKeyboard, kHeading);
  text(out, kGamepad, y, texts::kHelpGamepad, kHeading);
  y += kLine + 8;
  const unsigned shell = static_cast<unsigned>(desktop ? texts::KeyShells::Desktop
                                                       : texts::KeyShells::Web);
  for (const texts::KeyRow& row : texts::kKeyRows) {
    if ((static_cast<unsigned>(row.shells) & shell) == 0) continue;
    text(out, kDoes, y, row.does);
    text(out, kKeyboard, y, row.keyboard);
    if (!row.gamepad.empty()) text(out, kGamepad, y, row.gamepad);
    y += kLine + 2;
  }
  // Bottom right: the browser keeps its sound and fullscreen controls bottom left.
  text(out, 640, kRoomHeight - kLine - 4, texts::kHelpClose, kHeading);
}

}  // namespace

std::vector<OverlayMark> overlayMarks(const OverlayScene& scene) {
  std::vector<OverlayMark> out;
  if (scene.focus) ring(out, *scene.focus);
  if (scene.lockedSign) lockedSign(out, *scene.lockedSign);
  if (!scene.notice.empty()) notice(out, scene.notice);
  if (scene.quitAsked) quitQuestion(out);
  if (scene.helpShown) help(out, scene.desktop);
  return out;
}

}  // namespace skyshot

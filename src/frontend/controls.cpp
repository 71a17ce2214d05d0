// SPDX-License-Identifier: MIT
#include "frontend/controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/focus.h"
#include "game/game.h"

namespace skyshot {

namespace {

template <class T>
struct Named {
  std::string_view name;
  T value;
};

constexpr Named<Key> kKeys[] = {
    {"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},         {"down", Key::Down},
    {"w", Key::W},         {"a", Key::A},         {"s", Key::S},           {"d", Key::D},
    {"shift", Key::Shift}, {"space", Key::Space}, {"enter", Key::Enter},   {"z", Key::Z},
    {"tab", Key::Tab},     {"escape", Key::Escape}, {"p", Key::P},         {"m", Key::M},
    {"r", Key::R},         {"g", Key::G},         {"f1", Key::F1},         {"question", Key::Question},
};

constexpr Named<PadButton> kPadButtons[] = {
    {"a", PadButton::A},
    {"b", PadButton::B},
    {"start", PadButton::Start},
    {"leftshoulder", PadButton::LeftShoulder},
    {"rightshoulder", PadButton::RightShoulder},
    {"dpleft", PadButton::DpLeft},
    {"dpright", PadButton::DpRight},
    {"dpup", PadButton::DpUp},
    {"dpdown", PadButton::DpDown},
    {"righttrigger", PadButton::RightTrigger},
    {"y", PadButton::Y},
    {"back", PadButton::Back},
};

constexpr Named<PadAxis> kPadAxes[] = {{"leftx", PadAxis::LeftX}, {"lefty", PadAxis::LeftY}};

// Scans the table from the top for an exact, case-sensitive match; an unknown name gives nullopt.
template <class T, size_t N>
std::optional<T> lookUp(const Named<T> (&table)[N], std::string_view name) {
  for (const Named<T>& n : table)
    if (n.name == name) return n.value;
  return std::nullopt;
}

// The aim stands on a button when it is this close to the button's position.
constexpr double kOnButton = 0.5;

}  // namespace

std::optional<Key> keyNamed(std::string_view name) { return lookUp(kKeys, name); }
std::optional<PadButton> padButtonNamed(std::string_view name) { return lookUp(kPadButtons, name); }
std::optional<PadAxis> padAxisNamed(std::string_view name) { return lookUp(kPadAxes, name); }

namespace {
template <class T, size_t N>
std::vector<std::string_view> namesOf(const Named<T> (&table)[N]) {
  std::vector<std::string_view> names;
  for (const Named<T>& n : table) names.push_back(n.name);
  return names;
}
}  // namespace

std::vector<std::string_view> keyNames() { return namesOf(kKeys); }
std::vector<std::string_view> padButtonNames() { return namesOf(kPadButtons); }

// Arrows and letters are held as separate sources of one direction, so letting go of Left while A
// is still down keeps the aim moving. Keys that jump, pause, go back or restart act on the way
// down only.
void Controls::key(Key k, bool down) {
  switch (k) {
    case Key::Left: hold(kLeft, kArrow, down); break;
    case Key::Right: hold(kRight, kArrow, down); break;
    case Key::Up: hold(kUp, kArrow, down); break;
    case Key::Down: hold(kDown, kArrow, down); break;
    case Key::A: hold(kLeft, kLetter, down); break;
    case Key::D: hold(kRight, kLetter, down); break;
    case Key::W: hold(kUp, kLetter, down); break;
    case Key::S: hold(kDown, kLetter, down); break;
    case Key::Shift: shift_ = down; break;
    case Key::Space: trigger(kSpace, down); break;
    case Key::Enter: trigger(kEnter, down); break;
    case Key::Z: trigger(kZ, down); break;
    case Key::Tab:
      if (down) jump(shift_ ? -1 : 1);
      break;
    case Key::Escape:
      if (down) backKey();
      break;
    case Key::P:
      if (down) pauseKey();
      break;
    case Key::R:
      if (down) restartKey();
      break;
    case Key::M:
    case Key::G:
    case Key::F1:
    case Key::Question:
      break;
  }
}

void Controls::pad(PadButton b, bool down) {
  switch (b) {
    case PadButton::A: trigger(kPadA, down); break;
    case PadButton::RightTrigger: trigger(kPadTrigger, down); break;
    case PadButton::DpLeft: hold(kLeft, kPad, down); break;
    case PadButton::DpRight: hold(kRight, kPad, down); break;
    case PadButton::DpUp: hold(kUp, kPad, down); break;
    case PadButton::DpDown: hold(kDown, kPad, down); break;
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder:
      if (down) jump(b == PadButton::RightShoulder ? 1 : -1);
      break;
    case PadButton::Start:
      if (down) pauseKey();
      break;
    case PadButton::B:
      if (down) backKey();
      break;
    case PadButton::Y:
    case PadButton::Back:
      if (down) restartKey();
      break;
  }
}

void Controls::stick(PadAxis axis, double value) {
  // NaN would pass through clamp and from there into the aim's position, so a value that is not
  // finite counts as a centred stick.
  value = std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : 0.0;
  (axis == PadAxis::LeftX ? stickX_ : stickY_) = value;
  // Drift inside the dead zone must not bring back a crosshair that the mouse has hidden.
  if (stickDeflection() > 0) show();
}

// Clearing the triggers here sends the game no release, and trigger() then ignores an up that
// arrives late. The stick keeps its last values.
void Controls::letGo() {
  held_ = {};
  tapped_ = {};
  triggers_ = {};
  heldFrames_ = 0;
  shift_ = false;
}

void Controls::hold(Dir d, Source s, bool down) {
  held_[d][s] = down;
  if (down) {
    // Remembers a key that goes down and up again between two frames, so that even the shortest
    // tap moves the aim once.
    tapped_[d] = true;
    show();
  }
}

// Acts only on a change of state, and each trigger has its own: with Space held, Enter still sends
// its own press. The release lands where the aim is by then, which may not be where the press was.
void Controls::trigger(Trigger t, bool down) {
  if (triggers_[t] == down) return;  // an up without its down (taken by a veil) is no release
  triggers_[t] = down;
  show();
  if (down)
    guard_.press(aim_.x, aim_.y);
  else
    guard_.release(aim_.x, aim_.y);
}

// Steps through the tab stops and wraps by a double modulo, since % keeps the sign in C++. With 3
// stops, forward from 2 gives (3 % 3 + 3) % 3 = 0, and back from 0 gives (-1 % 3 + 3) % 3 = 2.
// With no stops the aim stays put but is shown.
void Controls::jump(int direction) {
  const bool wasShown = aim_.shown;  // a hidden aim (the mouse was used) stands on nothing
  show();
  const std::vector<ButtonSpot> spots = tabStops(game_.buttons());
  if (spots.empty()) return;
  const auto n = static_cast<long>(spots.size());
  long at = -1;  // the button the aim stands on, if any
  for (long i = 0; wasShown && i < n && at < 0; ++i) {
    const ButtonSpot& s = spots[static_cast<size_t>(i)];
    if (std::fabs(s.x - aim_.x) < kOnButton && std::fabs(s.y - aim_.y) < kOnButton) at = i;
  }
  // From a button to the next or previous one, round the end; from anywhere
  // else to the first or the last.
  const long next = at < 0 ? (direction > 0 ? 0 : n - 1) : ((at + direction) % n + n) % n;
  aimAt(spots[static_cast<size_t>(next)]);
}

void Controls::aimAt(const ButtonSpot& button) {
  aim_.x = button.x;
  aim_.y = button.y;
}

void Controls::pauseKey() { guard_.pressPauseButton(); }

void Controls::backKey() {
  if (const auto back = backButton(game_.buttons()))
    guard_.tap(*back);
  else
    pauseKey();
}

void Controls::restartKey() {
  if (const auto restart = restartButton(game_.buttons()))
    guard_.tap(*restart);
  else
    game_.restartLevel();  // in play: at once, as the restart button would
}

// Rescales what lies past the dead zone to 0 to 1, so motion starts from nothing at its edge: with
// a zone of 0.2, a stick at 0.6 gives 0.4 / 0.8 = 0.5. The cap is for corners, where both axes at
// 1 have a length of about 1.41.
double Controls::stickDeflection() const {
  const double m = std::hypot(stickX_, stickY_);
  if (m <= speeds_.deadZone) return 0;
  return std::min(1.0, (m - speeds_.deadZone) / (1 - speeds_.deadZone));
}

// Call once before each game frame: speeds are per frame, and each call uses up the taps and
// lengthens the hold.
bool Controls::advance() {
  guard_.framesRan();  // what was queued reaches the game in the frame that follows
  auto on = [&](Dir d) {
    const bool held = held_[d][kArrow] || held_[d][kLetter] || held_[d][kPad];
    return held || tapped_[d];
  };
  // Opposite directions cancel to 0, and if nothing else is held the speed-up starts over. Room y
  // grows downwards, so down is positive.
  const double dirX = (on(kRight) ? 1 : 0) - (on(kLeft) ? 1 : 0);
  const double dirY = (on(kDown) ? 1 : 0) - (on(kUp) ? 1 : 0);
  // Cleared only after on() has read it for both axes; a tap counts for one frame.
  tapped_ = {};
  const double fine = shift_ ? speeds_.fine : 1;

  double vx = 0, vy = 0;
  if (dirX != 0 || dirY != 0) {
    // With the default speeds a held key moves 3, then 4.5, then 6 pixels a frame, and from the
    // 21st frame (3 + 1.5 * 20 = 33) it stays at 32. Changing direction without a pause keeps the
    // speed reached.
    const double speed =
        std::min(speeds_.keyMax, speeds_.keyStart + speeds_.keyGrowth * heldFrames_) * fine;
    ++heldFrames_;
    const double len = std::hypot(dirX, dirY);  // diagonals no faster than straight lines
    vx += dirX / len * speed;
    vy += dirY / len * speed;
  } else {
    heldFrames_ = 0;
  }
  if (const double deflection = stickDeflection(); deflection > 0) {
    // Not zero here, since a deflection above 0 means the length is past the dead zone. Dividing
    // by it leaves the direction alone, and the stick's motion is added to that of the keys.
    const double m = std::hypot(stickX_, stickY_);
    vx += stickX_ / m * deflection * speeds_.stickMax * fine;
    vy += stickY_ / m * deflection * speeds_.stickMax * fine;
  }
  if (vx == 0 && vy == 0) return false;
  // Keeps the aim on the room's last pixel at most. Pushing against an edge changes nothing, so
  // the result is then false although a key is held.
  const double x = std::clamp(aim_.x + vx, 0.0, kRoomWidth - 1.0);
  const double y = std::clamp(aim_.y + vy, 0.0, kRoomHeight - 1.0);
  const bool moved = x != aim_.x || y != aim_.y;
  aim_.x = x;
  aim_.y = y;
  return moved;
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "engine/countdowns.h"

#include <algorithm>

#include "engine/world.h"

namespace skyshot {

Countdowns::Countdowns() {
  rows_.reserve(kRoomForOneKind);
  freeRows_.reserve(kRoomForOneKind);
  timed_.reserve(kRoomForOneKind);
  joining_.reserve(kRoomForOneKind);
}

void Countdowns::step(World& w, uint64_t now, const bool& switchAsked) {
  stepping_ = true;
  // One made or armed for the first time meanwhile joins once the step is
  // over: a countdown never counts the frame it was armed in.
  for (Instance* in : timed_) {
    if (!in->live()) continue;
    if (!takeTurn(w, *in, now, switchAsked)) break;
  }
  stepping_ = false;
  for (Instance* in : joining_) join(*in);
  joining_.clear();
}

bool Countdowns::takeTurn(World& w, Instance& in, uint64_t now, const bool& switchAsked) {
  Row& row = rowOf(in);
  ++row.turns;
  if (row.lastArmed == now) {
    // Armed earlier in this frame: this turn does not count for it.
    for (size_t n = 0; n < kCountdowns; ++n)
      if (row.firesAt[n] != kOff && row.armedIn[n] == now) ++row.firesAt[n];
    findSoonest(row);
  }
  if (row.turns < row.soonest) return true;
  return fireDue(w, in, now, switchAsked);
}

bool Countdowns::fireDue(World& w, Instance& in, uint64_t now, const bool& switchAsked) {
  for (int n = 0; n < kCountdowns; ++n) {
    const auto i = static_cast<size_t>(n);
    if (rowOf(in).firesAt[i] > rowOf(in).turns) continue;  // off, or not yet due
    rowOf(in).firesAt[i] = kOff;
    in.countdown(w, n);  // may arm, grow the table, freeze or remove
    w.wake(in);
    if (switchAsked) return false;
    if (in.removed()) return true;
    Row& row = rowOf(in);
    if (!in.active()) {
      // Frozen by its own handler: the countdowns after this one did not
      // count this turn (one armed in this frame never counts it anyway).
      for (size_t m = i + 1; m < kCountdowns; ++m)
        if (row.firesAt[m] != kOff && row.armedIn[m] != now) ++row.firesAt[m];
      break;
    }
  }
  findSoonest(rowOf(in));
  return true;
}

void Countdowns::findSoonest(Row& row) {
  row.soonest = kOff;
  for (uint64_t at : row.firesAt) row.soonest = std::min(row.soonest, at);
}

void Countdowns::arm(Instance& in, int n, int frames, uint64_t now) {
  if (in.countdowns_ < 0) {
    if (!freeRows_.empty()) {
      in.countdowns_ = freeRows_.back();
      freeRows_.pop_back();
    } else {
      in.countdowns_ = static_cast<int32_t>(rows_.size());
      rows_.emplace_back();
    }
    rowOf(in) = {};
    rowOf(in).firesAt.fill(kOff);
    if (stepping_)
      joining_.push_back(&in);  // the step walks the list as it was
    else
      join(in);
  }
  Row& row = rowOf(in);
  const auto i = static_cast<size_t>(n);
  row.firesAt[i] = row.turns + static_cast<uint64_t>(std::max(frames, 1));
  row.armedIn[i] = now;
  row.lastArmed = now;
  row.soonest = std::min(row.soonest, row.firesAt[i]);
}

int Countdowns::left(const Instance& in, int n) const {
  if (in.countdowns_ < 0) return 0;
  const Row& row = rows_[static_cast<size_t>(in.countdowns_)];
  const uint64_t at = row.firesAt[static_cast<size_t>(n)];
  return at == kOff ? 0 : static_cast<int>(at - row.turns);
}

void Countdowns::join(Instance& in) {
  // In creation order: the usual newcomer is the newest and goes last.
  auto at = timed_.end();
  if (!timed_.empty() && timed_.back()->serial() > in.serial())
    at = std::lower_bound(timed_.begin(), timed_.end(), in.serial(),
                          [](const Instance* a, uint64_t s) { return a->serial() < s; });
  timed_.insert(at, &in);
}

void Countdowns::sweep() {
  std::erase_if(timed_, [this](const Instance* in) {
    if (!in->removed()) return false;
    freeRows_.push_back(in->countdowns_);
    return true;
  });
}

void Countdowns::clear() {
  rows_.clear();
  freeRows_.clear();
  timed_.clear();
  joining_.clear();
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "engine/countdowns.h"

#include <algorithm>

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
    if (!countDown(w, *in, now, switchAsked)) break;
  }
  stepping_ = false;
  for (Instance* in : joining_) join(*in);
  joining_.clear();
}

bool Countdowns::countDown(World& w, Instance& in, uint64_t now, const bool& switchAsked) {
  for (int n = 0; n < kCountdowns; ++n) {
    // Frozen or removed by one of its own handlers: the rest do not count.
    if (!in.live()) break;
    Row& row = rows_[static_cast<size_t>(in.countdowns_)];  // a handler may grow the table
    const auto i = static_cast<size_t>(n);
    if (row.left[i] == 0 || row.armedIn[i] == now) continue;
    if (--row.left[i] > 0) continue;
    in.countdown(w, n);
    if (switchAsked) return false;
  }
  return true;
}

void Countdowns::arm(Instance& in, int n, int frames, uint64_t now) {
  if (in.countdowns_ < 0) {
    if (!freeRows_.empty()) {
      in.countdowns_ = freeRows_.back();
      freeRows_.pop_back();
      rows_[static_cast<size_t>(in.countdowns_)] = {};
    } else {
      in.countdowns_ = static_cast<int32_t>(rows_.size());
      rows_.emplace_back();
    }
    if (stepping_)
      joining_.push_back(&in);  // the step walks the list as it was
    else
      join(in);
  }
  Row& row = rows_[static_cast<size_t>(in.countdowns_)];
  row.left[static_cast<size_t>(n)] = std::max(frames, 1);
  row.armedIn[static_cast<size_t>(n)] = now;
}

int Countdowns::left(const Instance& in, int n) const {
  if (in.countdowns_ < 0) return 0;
  return rows_[static_cast<size_t>(in.countdowns_)].left[static_cast<size_t>(n)];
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

// SPDX-License-Identifier: MIT
// How an active instance moves in a frame: by its velocity, or, for a kind
// that glides, straight along x at the speed its game-wide variable holds now,
// its step woken once it has flown past its edges (engine/registry.h, Glide).
#pragma once

#include "engine/globals.h"
#include "engine/instance.h"
#include "engine/registry.h"
#include "engine/role_lists.h"

namespace skyshot {

class Motion {
 public:
  Motion(const Globals& globals, RoleLists& roles) : globals_(globals), roles_(roles) {}

  void move(Instance& in) const {
    if (const std::optional<Glide>& glide = in.kind().options.glide) {
      fly(in, *glide);
    } else if (in.dx_ != 0 || in.dy_ != 0) {
      in.x += in.dx_;
      in.y += in.dy_;
    }
  }

 private:
  void fly(Instance& in, const Glide& glide) const {
    in.dx_ = static_cast<double>(globals_[glide.speed]);
    in.dy_ = 0;
    in.x += in.dx_;
    if (in.x > glide.rightEdge || in.x < glide.leftEdge) roles_.wake(in);
  }

  const Globals& globals_;
  RoleLists& roles_;
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// A number's decimal text, kept by whoever draws the number every frame (the
// HUD's clock, score and ammunition), so that it is formatted again only in a
// frame in which the number changed.
#pragma once

#include <charconv>
#include <string_view>

#include "engine/globals.h"

namespace skyshot {

/// The text of the last number asked for, formatted again only when it differs.
class NumberText {
 public:
  /// The decimal text of n (with a minus sign when negative).
  std::string_view of(Number n) {
    if (!formatted_ || n != value_) {
      value_ = n;
      formatted_ = true;
      size_ = static_cast<unsigned char>(std::to_chars(digits_, digits_ + sizeof digits_, n).ptr - digits_);
    }
    return {digits_, size_};
  }

 private:
  Number value_ = 0;
  bool formatted_ = false;
  unsigned char size_ = 0;
  char digits_[24];  // any 64-bit number with its sign
};

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include "backends/headless/recorder.h"

namespace skyshot {

// Hands out a Platform of pointers into this object, which must outlive it; haptics gets its log
// first.
Platform Recorder::platform(IniStore& store, std::string saveDir) {
  haptics_.log = &log_;
  return {.audio = this, .ads = this, .browser = this, .haptics = &haptics_,
          .display = this, .store = &store, .trace = this, .saveDir = std::move(saveDir)};
}

}  // namespace skyshot

// SPDX-License-Identifier: MIT
// The key table (frontend/texts.h) as the --help texts print it, and the sim's
// key and button names as its --help lists them.
#pragma once

#include <string>

#include "frontend/texts.h"

namespace skyshot {

/// The rows of the key table that hold in `shell` (Both: in every shell),
/// one a line: what it does, the
/// keyboard's keys, the gamepad's buttons, in columns, each line indented by
/// two spaces.
std::string keyHelp(texts::KeyShells shell);
/// The sim's key names (`key NAME`), space-separated, in the order of the
/// game's key table.
std::string keyNameList();
/// The sim's gamepad button names (`pad BUTTON`), space-separated.
std::string padButtonNameList();

}  // namespace skyshot

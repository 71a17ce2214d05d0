// SPDX-License-Identifier: MIT
// skyshot-sim --verify FILE: plays a replay again, headless and as fast as it
// goes, and says in one JSON line whether it gives the score and stars it
// claims. It writes no file and makes no folder.
#pragma once

#include <iosfwd>
#include <string>

namespace skyshot {

/// Checks the replay at path: exit status 0 when it verifies, 1 when it goes
/// another way (or is another version's), 2 when it is no replay.
int verifyReplayFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace skyshot

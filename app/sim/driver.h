// SPDX-License-Identifier: MIT
// skyshot-sim: runs the real game from a script of commands, one per line.
#pragma once

#include <iosfwd>

namespace skyshot {

/// The whole program: options, then commands from the script or stdin.
/// Returns the exit status (0, or 2 on bad input).
int runSim(int argc, char** argv, std::istream& stdinStream, std::ostream& out, std::ostream& err);

}  // namespace skyshot

// SPDX-License-Identifier: MIT
#include <csignal>
#include <iostream>

#include "driver.h"

int main(int argc, char** argv) {
  // A closed output pipe is a failed write (one line on stderr, status 2),
  // not a signal that ends the program without a word.
  std::signal(SIGPIPE, SIG_IGN);
  std::ios::sync_with_stdio(false);
  return skyshot::runSim(argc, argv, std::cin, std::cout, std::cerr);
}

// SPDX-License-Identifier: MIT
// skyshot in the browser: the page starts the module with `--seed N` when it
// wants a given game (the tests do), otherwise the seed comes from the browser's
// random source.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

#include "web_shell.h"

int main(int argc, char** argv) {
  uint64_t seed = 0;
  bool given = false;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0) {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
      given = true;
    }
  }
  if (!given) {
    std::random_device device;
    seed = (static_cast<uint64_t>(device()) << 32U) | device();
  }
  skyshot::runWeb(seed);
  return 0;
}

#include <iostream>

#include "driver.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return skyshot::runSim(argc, argv, std::cin, std::cout, std::cerr);
}

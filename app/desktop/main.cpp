// skyshot: the desktop game.
#include <cstdio>

#include "desktop.h"
#include "options.h"

int main(int argc, char** argv) {
  // The command line first: --help and --version never need a display.
  const skyshot::ParsedCommandLine command = skyshot::parseDesktopOptions(argc, argv);
  if (!command.run) {
    std::fputs(command.text.c_str(), command.exitStatus == 0 ? stdout : stderr);
    return command.exitStatus;
  }
  return skyshot::runDesktop(command.options);
}

// skyshot: the desktop game.
#include "platform/sdl/desktop.h"

int main() {
  return skyshot::runDesktop();
}

// skyshot: the desktop game.
#include "desktop.h"

int main() {
  return skyshot::runDesktop();
}

// SPDX-License-Identifier: MIT
/* Measures the desktop game's time to its first frame on screen: preloaded
 * into the game, it notes when the program was started and reports when the
 * first picture is presented after the window is shown, then ends the game.
 *
 *   cc -shared -fPIC -O2 startup_probe.c -o startup_probe.so -ldl
 *   LD_PRELOAD=./startup_probe.so build/bin/skyshot
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double seconds(clockid_t clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double loaded;  /* when the probe was loaded, before main() */
static double started; /* when the kernel started the process (to 1/100 s) */
static int shown;

__attribute__((constructor)) static void note_start(void) {
  loaded = seconds(CLOCK_MONOTONIC);
  FILE* f = fopen("/proc/self/stat", "r");
  unsigned long long ticks = 0;
  if (f) {
    /* Field 22 is the start time in clock ticks after boot; the command name
       (field 2) has no spaces here. */
    if (fscanf(f, "%*d %*s %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d "
                  "%*d %*d %llu", &ticks) != 1)
      ticks = 0;
    fclose(f);
  }
  const double since_boot = seconds(CLOCK_BOOTTIME);
  started = ticks ? loaded - (since_boot - (double)ticks / (double)sysconf(_SC_CLK_TCK)) : loaded;
}

void SDL_ShowWindow(void* window) {
  void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_ShowWindow");
  real(window);
  shown = 1;
}

void SDL_RenderPresent(void* renderer) {
  void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  if (!shown) return;
  const double now = seconds(CLOCK_MONOTONIC);
  fprintf(stderr, "first frame shown %.1f ms after the start (%.1f ms after main's libraries loaded)\n",
          (now - started) * 1000, (now - loaded) * 1000);
  _exit(0);
}

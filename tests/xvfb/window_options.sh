#!/bin/sh
# SPDX-License-Identifier: MIT
# The desktop game's window options on a virtual X screen with a small window
# manager (fullscreen is the window manager's business on X): --fullscreen asks
# it for a fullscreen window, a plain start and --windowed after --fullscreen
# do not.
#
#   window_options.sh SKYSHOT
#
# Needs xvfb-run (xvfb), xdotool, xprop (x11-utils) and matchbox-window-manager.
set -eu
. "$(dirname "$0")/lib.sh"
xvfb_start 1280x720 SKYSHOT "$@"
game=$2
start_window_manager

# The window's state as the game asked the window manager for it: "fullscreen"
# or "windowed", when started with ARGS.
window_state() { # ARGS...
  start_game --save-dir "$work/save" "$@"
  await_window '^Skyshot$' "for skyshot $*"
  sleep 0.5  # the state is set as the window shows
  if xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; then
    state=fullscreen
  else
    state=windowed
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  echo "$state"
}

check() { # EXPECTED ARGS...
  expected=$1
  shift
  got=$(window_state "$@")
  [ "$got" = "$expected" ] || fail "skyshot $*: the window is $got, not $expected"
}

check windowed
check fullscreen --fullscreen
check windowed --fullscreen --windowed
check fullscreen --seed 5 --fullscreen
echo "ok: window options"

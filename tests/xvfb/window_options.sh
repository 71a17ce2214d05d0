#!/bin/sh
# The desktop game's window options on a virtual X screen with a small window
# manager (fullscreen is the window manager's business on X): --fullscreen asks
# it for a fullscreen window, a plain start and --windowed after --fullscreen
# do not.
#
#   window_options.sh SKYSHOT
#
# Needs xvfb-run (xvfb), xdotool, xprop (x11-utils) and matchbox-window-manager.
set -eu

if [ "${1:-}" != "--inside" ]; then
  [ $# -eq 1 ] || { echo "usage: $0 SKYSHOT" >&2; exit 2; }
  exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" sh "$0" --inside "$1"
fi
game=$2
work=$(mktemp -d)
pid=
matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
wm=$!
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -s "$work/stderr" ] && cat "$work/stderr" >&2; exit 1; }

# The window's state as the game asked the window manager for it: "fullscreen"
# or "windowed", when started with ARGS.
window_state() { # ARGS...
  "$game" --save-dir "$work/save" "$@" 2>"$work/stderr" &
  pid=$!
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Skyshot$' | head -n 1) ||
    fail "no window for skyshot $*"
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

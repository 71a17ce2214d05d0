#!/bin/sh
# F11 twice on a bare X screen (no window manager, which would answer the
# fullscreen request): the window must come back to the letterboxed picture it
# showed before, not stay zoomed with the HUD outside it. The screen is larger
# than the window, so a picture left at the screen's size shows.
#
#   fullscreen_round_trip.sh SKYSHOT
#
# Needs xvfb-run (xvfb), xdotool and ImageMagick's import and compare.
set -eu

if [ "${1:-}" != "--inside" ]; then
  [ $# -eq 1 ] || { echo "usage: $0 SKYSHOT" >&2; exit 2; }
  exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" sh "$0" --inside "$1"
fi
game=$2
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "${SKYSHOT_XVFB_KEEP:-}" ] && cp -r "$work" "$SKYSHOT_XVFB_KEEP"; rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

shot() { # PNG
  import -window root "$1" 2>/dev/null || fail "cannot take a screenshot"
}

differing() { # A.png B.png
  compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1 | sed 's/[^0-9].*//'
}

export XDG_DATA_HOME="$work/data"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game" 2>"$work/stderr" &
pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Skyshot$' | head -n 1) ||
  fail "no window called Skyshot appeared"
[ -n "$wid" ] || fail "no window called Skyshot appeared"
sleep 1

shot "$work/before.png"
xdotool key --window "$wid" F11
sleep 1
shot "$work/full.png"
xdotool key --window "$wid" F11
sleep 1
shot "$work/after.png"
changed=$(differing "$work/before.png" "$work/full.png")
back=$(differing "$work/before.png" "$work/after.png")
echo "first F11: $changed pixels changed; after the second: $back differ from before"
[ "$changed" -gt 10000 ] || fail "the first F11 changed nothing: the check proves nothing"
[ "$back" -lt 2000 ] || fail "the second F11 did not bring the windowed picture back ($back pixels differ)"

kill -TERM "$pid"
wait "$pid" || fail "the game did not close cleanly on SIGTERM"
pid=
echo "ok"

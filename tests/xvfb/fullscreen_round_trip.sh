#!/bin/sh
# SPDX-License-Identifier: MIT
# F11 twice on a bare X screen (no window manager, which would answer the
# fullscreen request): the window must come back to the letterboxed picture it
# showed before, not stay zoomed with the HUD outside it. The screen is larger
# than the window, so a picture left at the screen's size shows.
#
#   fullscreen_round_trip.sh SKYSHOT
#
# Needs xvfb-run (xvfb), xdotool and ImageMagick's import and compare.
set -eu
. "$(dirname "$0")/lib.sh"
xvfb_start 1280x720 SKYSHOT "$@"
game=$2

export XDG_DATA_HOME="$work/data"
start_game
await_window '^Skyshot$' 'called Skyshot appeared'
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

close_game
echo "ok"

#!/bin/sh
# SPDX-License-Identifier: MIT
# The desktop game in a real window on a virtual X screen, played with real
# key presses (xdotool key): Tab and Space from the menu through the location
# select and the mountains level select into level 1, its start button, the
# arrow keys moving the crosshair, a shot, Esc pausing and Esc resuming. Then
# the remembered settings: M and Alt+Enter in one run, and the next run starts muted
# and in fullscreen; a garbled settings file starts with the defaults; the
# progress file is never touched by a settings write.
#
#   keys_and_settings.sh SKYSHOT SKYSHOT_SIM
#
# A small window manager runs on the screen, since fullscreen is the window
# manager's to grant (xprop reads the window's state).
# Needs xvfb-run (xvfb), xdotool, matchbox-window-manager, xprop (x11-utils)
# and ImageMagick's import and compare.
set -eu
. "$(dirname "$0")/lib.sh"
xvfb_start 960x540 'SKYSHOT SKYSHOT_SIM' "$@"
game=$2
sim=$3
start_window_manager

# How many Tabs take the aim from the middle of ROOM (after FRAMES frames) to
# OBJECT, as the headless driver counts them (the menu's ad tile comes in its
# first frame).
tabs_to() { # ROOM OBJECT FRAMES
  { printf 'room %s\nstep %s\nstate\n' "$1" "$3"; i=0
    while [ $i -lt 30 ]; do printf 'key tab\nstate\n'; i=$((i + 1)); done; } |
    "$sim" --save-dir "$work/sim" | python3 -c '
import json, sys
lines = [json.loads(l) for l in sys.stdin]
spot = next((i["x"], i["y"]) for i in lines[0]["instances"] if i["object"] == sys.argv[1] and i["active"])
print(next(n for n, s in enumerate(lines) if n and (s["aim"]["x"], s["aim"]["y"]) == spot))' "$2"
}

keys() { # KEY...
  xdotool key --window "$wid" --delay 80 "$@"
}
tabs() { # N
  n=$1
  while [ "$n" -gt 0 ]; do keys Tab; n=$((n - 1)); done
}

# Starts the game and waits for its window, named NAME.
launch() { # NAME
  start_game
  await_window "$1" "called $1 appeared"
  sleep 1
}

play=$(tabs_to menu o_play_btn 30)
mountains=$(tabs_to seasons o_play_mountains 30)
day=$(tabs_to mountains o_play_m_day 30)
start=$(tabs_to lvl1 o_btn_start 200)
[ -n "$play" ] && [ -n "$mountains" ] && [ -n "$day" ] && [ -n "$start" ] ||
  fail "the headless driver does not know how many Tabs reach the buttons"

export XDG_DATA_HOME="$work/data"
save="$work/data/Skyshot/skyshot"
mkdir -p "$save"
printf '[Scores]\nlvl2_lock=1\nstar1=1\nlvl1_score=260\n' >"$save/scores.ini"
cp "$save/scores.ini" "$work/scores.before"
launch '^Skyshot$'

tabs "$play"; keys space
sleep 1.5  # the play button acts at its countdown's next firing
tabs "$mountains"; keys space
sleep 1.5
tabs "$day"; keys Return
sleep 6.5  # level 1's loading countdown
tabs "$start"; keys z
sleep 1

# The crosshair and the arrow keys.
shot "$work/before.png"
xdotool keydown --window "$wid" Right; sleep 0.4; xdotool keyup --window "$wid" Right
sleep 0.2
shot "$work/moved.png"
keys space
sleep 0.4
moved=$(differing "$work/before.png" "$work/moved.png")
echo "level 1 in play; the arrow key changed $moved pixels"
[ "$moved" -gt 0 ] || fail "nothing moved on the screen"

keys Escape
sleep 1.2
shot "$work/pause.png"
keys Escape
sleep 1.5
shot "$work/resumed.png"
overlay=$(differing "$work/moved.png" "$work/pause.png")
gone=$(differing "$work/pause.png" "$work/resumed.png")
echo "Esc: the pause overlay changed $overlay pixels; Esc again: $gone pixels"
[ "$overlay" -gt 50000 ] || fail "Esc showed no pause overlay"
[ "$gone" -gt 50000 ] || fail "Esc did not resume from the pause overlay"

# Settings: mute and fullscreen in this run ...
keys m
sleep 0.3
xdotool search --name '^Skyshot \(muted\)$' >/dev/null || fail "M did not mute"
keys alt+Return
sleep 1
fullscreen() {
  xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN
}
fullscreen || fail "Alt+Enter did not make the window fullscreen"
close_game
[ -f "$save/settings.ini" ] || fail "no settings file next to the progress file"
cmp -s "$save/scores.ini" "$work/scores.before" || fail "the settings touched scores.ini"
grep -q '^muted=1$' "$save/settings.ini" && grep -q '^fullscreen=1$' "$save/settings.ini" ||
  fail "settings.ini: $(cat "$save/settings.ini")"

# ... are there at the next start.
launch '^Skyshot \(muted\)$'
sleep 0.5
fullscreen || fail "the window is not fullscreen after the restart"
echo "restarted: muted and fullscreen"
close_game

# A garbled settings file: the defaults, and the game starts.
printf '\001\002garbage\n[Settings]\nmuted=yes\nfullscreen=7\n' >"$save/settings.ini"
launch '^Skyshot$'
fullscreen && fail "a garbled settings file did not give the defaults"
close_game
cmp -s "$save/scores.ini" "$work/scores.before" || fail "the settings touched scores.ini"

lines=$(wc -l <"$work/stderr")
[ "$lines" -le 3 ] || fail "the game printed $lines lines on stderr"
echo "ok"

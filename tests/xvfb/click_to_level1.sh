#!/bin/sh
# SPDX-License-Identifier: MIT
# The desktop game in a real window, on a virtual X screen: click from the
# menu through the location select and the mountains level select into level 1,
# check that the window shows level 1's loading screen (against the headless
# driver's picture of it), start the level, leave the window and come back
# (a veil is drawn and a tap lifts it), and pause the level with the P key.
# The rules behind the veil and the keys (no frames under it, the lifting tap
# is no shot, what the pause key presses) are the session's unit tests; this
# checks that the window's events and painting reach them.
#
#   click_to_level1.sh SKYSHOT SKYSHOT_SIM
#
# Needs xvfb-run (xvfb), xdotool and ImageMagick's import, convert and compare.
set -eu
. "$(dirname "$0")/lib.sh"
xvfb_start 960x540 'SKYSHOT SKYSHOT_SIM' "$@"
game=$2
sim=$3

# Where an object stands when a room starts, as the headless driver tells it
# (optionally after some frames): "x y" in room pixels.
position() { # ROOM OBJECT [FRAMES]
  printf 'room %s\nstep %s\nstate\n' "$1" "${3:-0}" |
    "$sim" --save-dir "$work/sim" |
    grep -o "\"object\": \"$2\", \"x\": [-0-9.]*, \"y\": [-0-9.]*" | head -n 1 |
    sed 's/.*"x": \([-0-9.]*\), "y": \([-0-9.]*\)/\1 \2/'
}

# The headless driver's picture of ROOM after FRAMES frames.
reference() { # ROOM FRAMES PNG
  printf 'room %s\nstep %s\nscreenshot %s\n' "$1" "$2" "$3" | "$sim" --save-dir "$work/sim" ||
    fail "the headless driver could not draw '$1'"
}

# The same below the top 70 rows, where the desktop draws its house-ad
# placeholders (the headless driver draws none).
differing_below_ads() { # A.png B.png
  for f in "$1" "$2"; do
    convert "$f" -crop 960x470+0+70 +repage "$f.crop.png"
  done
  differing "$1.crop.png" "$2.crop.png"
}

# Clicks at a room point (the window fills the 960 x 540 screen: scale 1).
click() { # X Y
  x=$(printf '%.0f' "$1")
  y=$(printf '%.0f' "$2")
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}

play=$(position menu o_play_btn)
mountains=$(position seasons o_play_mountains)
day=$(position mountains o_play_m_day)
start=$(position lvl1 o_btn_start 200)
[ -n "$play" ] && [ -n "$mountains" ] && [ -n "$day" ] && [ -n "$start" ] ||
  fail "the headless driver does not know where the buttons are"

# A fresh save folder: level 1 open, nothing earned.
export XDG_DATA_HOME="$work/data"
start_game
await_window '^Skyshot$' 'called Skyshot appeared'
sleep 1

# shellcheck disable=SC2086  # the positions are two words on purpose
click $play
sleep 1.5  # the play button acts at its countdown's next firing
click $mountains
sleep 1.5
click $day  # the level button switches at once
sleep 1

shot "$work/desktop.png"
reference lvl1 30 "$work/lvl1.png"
reference mountains 30 "$work/mountains.png"
same=$(differing_below_ads "$work/desktop.png" "$work/lvl1.png")
other=$(differing_below_ads "$work/desktop.png" "$work/mountains.png")
echo "level 1 loading screen: $same pixels differ from the driver's picture ($other from the level select)"
[ "$same" -lt 9000 ] || fail "the window does not show level 1's loading screen ($same pixels differ)"
[ "$other" -gt 50000 ] || fail "level 1 and the level select look alike: the check proves nothing"

# The start button comes after the loading countdown (180 frames, 6 s).
sleep 6
click $start
sleep 1
shot "$work/run1.png"
sleep 1.2
shot "$work/run2.png"
running=$(differing "$work/run1.png" "$work/run2.png")
echo "running: $running pixels changed in 1.2 s"

[ "$running" -gt 0 ] || fail "the level does not run after its start button (nothing changed)"

# Away from the window and back: a veil over the game until a tap.
xdotool windowunmap --sync "$wid"
sleep 1
xdotool windowmap --sync "$wid"
sleep 0.5
shot "$work/veil.png"
veil=$(differing "$work/run2.png" "$work/veil.png")
echo "veil: $veil pixels darkened"
[ "$veil" -gt 100000 ] || fail "no veil over the game after it came back"
click 480 110
sleep 0.5
shot "$work/back.png"
lifted=$(differing "$work/veil.png" "$work/back.png")
echo "after the tap: veil lifted ($lifted pixels)"
[ "$lifted" -gt 100000 ] || fail "the tap did not lift the veil"

xdotool key --window "$wid" p
sleep 0.5
shot "$work/pause.png"
overlay=$(differing "$work/run2.png" "$work/pause.png")
echo "after P: the pause overlay changed $overlay pixels"
[ "$overlay" -gt 2000 ] || fail "P showed no pause overlay"

close_game
lines=$(wc -l <"$work/stderr")
[ "$lines" -le 1 ] || fail "the game printed $lines lines on stderr"
echo "ok"

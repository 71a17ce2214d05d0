#!/bin/sh
# SPDX-License-Identifier: MIT
# The desktop game's CPU use under Xvfb (a benchmark: it prints figures and
# judges nothing): in the menu, in level 1 in play, and with level 1 paused.
# Each figure is the game process's utime + stime over the interval (every
# thread of it, software GL's included) as a share of one core; the X server's
# own share is given beside it.
#
#   bench/desktop_cpu.sh SKYSHOT SKYSHOT_SIM [SECONDS]
#
# Needs xvfb-run (xvfb) and xdotool.
set -eu

if [ "${1:-}" != "--inside" ]; then
  [ $# -ge 2 ] || { echo "usage: $0 SKYSHOT SKYSHOT_SIM [SECONDS]" >&2; exit 2; }
  exec xvfb-run -a -s "-screen 0 960x540x24 -nolisten tcp" sh "$0" --inside "$@"
fi
game=$2
sim=$3
seconds=${4:-10}
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Where an object stands when a room starts (optionally after some frames).
position() { # ROOM OBJECT [FRAMES]
  printf 'room %s\nstep %s\nstate\n' "$1" "${3:-0}" |
    "$sim" --save-dir "$work/sim" |
    grep -o "\"object\": \"$2\", \"x\": [-0-9.]*, \"y\": [-0-9.]*" | head -n 1 |
    sed 's/.*"x": \([-0-9.]*\), "y": \([-0-9.]*\)/\1 \2/'
}

click() { # X Y
  xdotool mousemove --window "$wid" "$(printf '%.0f' "$1")" "$(printf '%.0f' "$2")" click 1
}

# Clock ticks of CPU a process used so far, all its threads (utime + stime).
ticks() { # PID
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

xserver=$(pgrep -n Xvfb || true)

# Prints the share of a core the game (and the X server) used over SECONDS.
measure() { # LABEL
  g0=$(ticks "$pid")
  x0=$([ -n "$xserver" ] && ticks "$xserver" || echo 0)
  t0=$(date +%s.%N)
  sleep "$seconds"
  g1=$(ticks "$pid")
  x1=$([ -n "$xserver" ] && ticks "$xserver" || echo 0)
  t1=$(date +%s.%N)
  hz=$(getconf CLK_TCK)
  awk -v l="$1" -v g="$((g1 - g0))" -v x="$((x1 - x0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
    'BEGIN { s = t1 - t0; printf "  %-8s game %5.1f %% of a core   (Xvfb %4.1f %%)\n", l, 100 * g / hz / s, 100 * x / hz / s }'
}

play=$(position menu o_play_btn)
mountains=$(position seasons o_play_mountains)
day=$(position mountains o_play_m_day)
start=$(position lvl1 o_btn_start 200)

export XDG_DATA_HOME="$work/data"
"$game" 2>"$work/stderr" &
pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Skyshot$' | head -n 1)
sleep 2

echo "desktop CPU under Xvfb, $seconds s each"
measure menu
# shellcheck disable=SC2086  # the positions are two words on purpose
click $play
sleep 1.5
click $mountains
sleep 1.5
click $day
sleep 7  # the loading countdown
click $start
sleep 1
measure play
xdotool key --window "$wid" p
sleep 1
measure paused

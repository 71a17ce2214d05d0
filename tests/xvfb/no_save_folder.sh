#!/bin/sh
# SPDX-License-Identifier: MIT
# The desktop game with no usable data folder (XDG_DATA_HOME is a file and
# HOME cannot hold one either; or XDG_DATA_HOME is relative and HOME empty, so
# that no rule names one): it starts, says on stderr that progress is kept
# in memory, shows the notice strip along the bottom of the window, and writes
# nothing into the folder it was started from.
#
#   no_save_folder.sh SKYSHOT
#
# Needs xvfb-run (xvfb), xdotool and ImageMagick's import and compare.
set -eu
. "$(dirname "$0")/lib.sh"
xvfb_start 960x540 SKYSHOT "$@"
game=$2

# Runs the game from an empty folder for a moment and takes a picture of it.
run() { # NAME [ENV...]
  name=$1
  shift
  mkdir -p "$work/$name/cwd"
  (cd "$work/$name/cwd" && exec env "$@" "$game" --seed 3) 2>"$work/stderr" &
  pid=$!
  await_window '^Skyshot' "($name)"
  sleep 1.5
  shot "$work/$name.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}

# Normal: a data folder under a fresh HOME.
mkdir -p "$work/home"
run normal HOME="$work/home" XDG_DATA_HOME="$work/home/data"

# No data folder: XDG_DATA_HOME is a file, and so is HOME.
: >"$work/not-a-folder"
run broken HOME="$work/not-a-folder" XDG_DATA_HOME="$work/not-a-folder"
grep -q "progress is kept in memory" "$work/stderr" ||
  fail "no line on stderr says progress is kept in memory"
[ -z "$(ls -A "$work/broken/cwd")" ] ||
  fail "the game wrote into the folder it was started from: $(ls -A "$work/broken/cwd")"

# No rule names a folder: a relative XDG_DATA_HOME does not count, nor does an
# empty HOME (the folder would be under the start folder, or at the root).
run unnamed HOME= XDG_DATA_HOME=data
grep -q "progress is kept in memory" "$work/stderr" ||
  fail "no line on stderr says progress is kept in memory (no folder named)"
[ -z "$(ls -A "$work/unnamed/cwd")" ] ||
  fail "the game wrote into the folder it was started from: $(ls -A "$work/unnamed/cwd")"

# The notice: the bottom strip differs from the normal start, the rest not much.
for n in normal broken unnamed; do
  convert "$work/$n.png" -crop 960x40+0+500 +repage "$work/$n-bottom.png"
done
for n in broken unnamed; do
  changed=$(differing "$work/normal-bottom.png" "$work/$n-bottom.png")
  [ "${changed:-0}" -gt 2000 ] || fail "$n: no notice along the bottom of the window ($changed pixels differ)"
done
echo "ok: no save folder keeps progress in memory, shows the notice and writes nothing in the start folder"

# SPDX-License-Identifier: MIT
# What the window tests share, sourced by each of them (POSIX sh):
#
#   . "$(dirname "$0")/lib.sh"
#   xvfb_start 960x540 'SKYSHOT SKYSHOT_SIM' "$@"
#   game=$2
#
# xvfb_start runs the script again on a virtual X screen of the given size,
# then gives it a scratch folder, $work, removed at the end (copied first to
# $SKYSHOT_XVFB_KEEP when that is set), where the game's stderr goes. The game
# started by start_game ($pid) and a window manager started by
# start_window_manager ($wm) are stopped at the end too.

# Re-executes the script under xvfb-run on a SIZE screen ("960x540") unless it
# already runs there; USAGE names the script's arguments (one word each).
xvfb_start() { # SIZE USAGE ARGS...
  size=$1
  usage=$2
  shift 2
  if [ "${1:-}" != "--inside" ]; then
    # shellcheck disable=SC2086  # the words of USAGE are counted
    [ "$#" -eq "$(xvfb_count $usage)" ] || { echo "usage: $0 $usage" >&2; exit 2; }
    # The X authority file is ours: left to itself, xvfb-run keeps it in a
    # folder of its own and fails the run when it cannot remove that folder.
    auth=$(mktemp)
    status=0
    xvfb-run -a -f "$auth" -s "-screen 0 ${size}x24 -nolisten tcp" sh "$0" --inside "$@" ||
      status=$?
    rm -f "$auth"
    exit "$status"
  fi
  work=$(mktemp -d)
  pid=
  wm=
  trap xvfb_cleanup EXIT
}

# How many words it was given.
xvfb_count() { echo "$#"; }

# Stops what the test started and removes its scratch folder.
xvfb_cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "${SKYSHOT_XVFB_KEEP:-}" ] && cp -r "$work" "$SKYSHOT_XVFB_KEEP"; rm -rf "$work"
}

# Says what went wrong, with the game's stderr, and ends the test.
fail() { # MESSAGE...
  echo "FAIL: $*" >&2
  if [ -s "$work/stderr" ]; then
    echo "--- the game's stderr:" >&2
    cat "$work/stderr" >&2
  fi
  exit 1
}

# A small window manager on the screen, for what only one grants (fullscreen).
start_window_manager() {
  matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
  wm=$!
}

# Starts the game with ARGS in the background, its stderr added to
# $work/stderr. In a sanitizer build, the system's D-Bus and GL libraries that
# SDL's video loads keep a few allocations to the end; leaks of the game's own
# code are the unit tests' business, so only the window's process skips the
# leak check.
start_game() { # ARGS...
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game" "$@" 2>>"$work/stderr" &
  pid=$!
}

# Waits (10 s at most) for a visible window whose name matches PATTERN and
# sets $wid to it; fails with "no window WHAT" when none comes.
await_window() { # PATTERN WHAT
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1) ||
    fail "no window $2"
  [ -n "$wid" ] || fail "no window $2"
}

# Stops the game with SIGTERM, which it must answer by closing cleanly.
close_game() {
  kill -TERM "$pid"
  wait "$pid" || fail "the game did not close cleanly on SIGTERM"
  pid=
}

# A picture of the whole screen.
shot() { # PNG
  import -window root "$1" 2>/dev/null || fail "cannot take a screenshot"
}

# Pixels that differ by more than the fuzz between two pictures.
differing() { # A.png B.png
  compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1 | sed 's/[^0-9].*//'
}

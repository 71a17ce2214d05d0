#!/bin/sh
# SPDX-License-Identifier: MIT
# Times the desktop game from its start to its first frame on screen, a few
# runs in a row, on a virtual X screen. A measurement, not a test.
#
#   measure_startup.sh SKYSHOT [RUNS]
set -eu
if [ "${1:-}" != "--inside" ]; then
  [ $# -ge 1 ] || { echo "usage: $0 SKYSHOT [RUNS]" >&2; exit 2; }
  exec xvfb-run -a -s "-screen 0 960x540x24 -nolisten tcp" sh "$0" --inside "$@"
fi
game=$2
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -shared -fPIC -O2 "$(dirname "$0")/startup_probe.c" -o "$work/probe.so" -ldl
export XDG_DATA_HOME="$work/data"
i=0
while [ "$i" -lt "$runs" ]; do
  LD_PRELOAD="$work/probe.so" "$game" 2>&1 | grep 'first frame' || true
  i=$((i + 1))
done

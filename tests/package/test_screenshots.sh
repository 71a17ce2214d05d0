#!/bin/sh
# SPDX-License-Identifier: MIT
# The README's pictures are what scripts/screenshots.sh draws now: every
# docs/screenshots/*.png the README shows is drawn by the script, and every
# picture the script draws equals the committed one, pixel for pixel. After a
# change to what the game draws, `make screenshots` brings them up to date.
#
#   test_screenshots.sh SKYSHOT_SIM SOURCE_DIR
set -eu
sim=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

sh "$src/scripts/screenshots.sh" "$sim" "$work/drawn" >/dev/null

# Pixels, not bytes: another zlib may pack the same picture otherwise.
same_picture() {
  if command -v compare >/dev/null; then
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
  else
    cmp -s "$1" "$2"
  fi
}

for shown in $(grep -o 'docs/screenshots/[A-Za-z0-9_-]*\.png' "$src/README.md" | sort -u); do
  [ -f "$work/drawn/$(basename "$shown")" ] ||
    { echo "FAIL: README.md shows $shown, which scripts/screenshots.sh does not draw" >&2; fail=1; }
done
for drawn in "$work/drawn"/*.png; do
  name=$(basename "$drawn")
  committed=$src/docs/screenshots/$name
  if [ ! -f "$committed" ]; then
    echo "FAIL: docs/screenshots/$name is drawn but not committed (run make screenshots)" >&2
    fail=1
  elif ! same_picture "$drawn" "$committed"; then
    echo "FAIL: docs/screenshots/$name differs from what the game draws now (run make screenshots)" >&2
    fail=1
  fi
done
[ "$fail" -eq 0 ] || exit 1
echo "ok: the $(ls "$work/drawn" | wc -l) pictures in docs/screenshots are what the game draws now"

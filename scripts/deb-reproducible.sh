#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package twice from the same source, in two folders of
# different names and depths, and checks that the .deb files are the same
# byte for byte. On a difference it names the files inside that differ.
#
#   deb-reproducible.sh OUT [JOBS]
set -eu
out=$1
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
here=$(cd "$(dirname "$0")" && pwd)
first=$out/first
second=$out/second/a-longer-folder-name
rm -rf "$out"
sh "$here/deb-build.sh" "$first" "$jobs" >/dev/null
sh "$here/deb-build.sh" "$second" "$jobs" >/dev/null

status=0
for deb in "$first"/*.deb; do
  name=$(basename "$deb")
  other=$second/$name
  if [ ! -f "$other" ]; then
    echo "DIFFERENT: $name was made only by the first build"
    status=1
  elif cmp -s "$deb" "$other"; then
    echo "same: $name ($(sha256sum <"$deb" | cut -c1-16))"
  else
    echo "DIFFERENT: $name"
    status=1
    for side in first second; do
      mkdir -p "$out/unpacked/$side"
    done
    dpkg-deb -R "$deb" "$out/unpacked/first/$name"
    dpkg-deb -R "$other" "$out/unpacked/second/$name"
    diff -rq "$out/unpacked/first/$name" "$out/unpacked/second/$name" || true
  fi
done
[ "$status" -eq 0 ] && echo "reproducible: both builds gave the same .deb files"
exit "$status"

#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package from a clean copy of the source tree, as the
# archive would: the tracked files (and new ones not ignored) are copied into
# OUT/skyshot-VERSION, `dpkg-buildpackage -us -uc -b` runs there, and the
# .deb files land in OUT. Nothing is written into the source tree itself.
#
#   deb-build.sh OUT [JOBS]
#
# SKYSHOT_MAINTAINER ("Name <address>") names the package's maintainer.
set -eu
out=$1
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
src=$(cd "$(dirname "$0")/.." && pwd)
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
tree=$out/skyshot-$version

rm -rf "$out"
mkdir -p "$tree"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Files deleted in the work tree but still tracked are left out.
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 sh -c 'for f; do if [ -e "$f" ] || [ -L "$f" ]; then printf "%s\0" "$f"; fi; done' copy |
     tar --null -T - -cf -) | tar -C "$tree" -xf -
else
  (cd "$src" && tar --exclude=./.git --exclude='./build*' --exclude=./obj-* \
     --exclude=node_modules -cf - .) | tar -C "$tree" -xf -
fi

echo "Building the Debian package in $tree (log: $out/build.log)"
if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" \
        dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "deb-build.sh: dpkg-buildpackage failed (whole log: $out/build.log)" >&2
  exit 1
fi
ls "$out"/*.deb

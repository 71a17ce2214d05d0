#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs check_installed.sh on PREFIX with the source and build trees hidden
# behind empty folders, in a mount namespace of its own, so that an installed
# program that still reads from either fails. Exits 77 (skipped) where
# mount namespaces are not allowed.
#
#   hide_and_check.sh PREFIX VERSION WORK SOURCE_DIR BUILD_DIR [BINDIR]
set -eu
prefix=$1 version=$2 work=$3 source_dir=$4 build_dir=$5 bindir=${6:-bin}
here=$(dirname "$0")
cp "$here/check_installed.sh" "$work/check_installed.sh"
if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "SKIP: no mount namespaces here (unshare --mount failed): cannot hide the build tree" >&2
  exit 77
fi
cd "$work"
exec unshare --mount --propagation private sh -eu -c '
  mount -t tmpfs -o size=1m,mode=0755 none "$4"
  [ "$4" = "$5" ] || mount -t tmpfs -o size=1m,mode=0755 none "$5"
  for tree in "$4" "$5"; do
    # A build tree inside the source tree is gone once the source is hidden.
    [ ! -e "$tree" ] || [ -z "$(ls -A "$tree")" ] || { echo "FAIL: could not hide $tree" >&2; exit 1; }
  done
  exec sh "$3/check_installed.sh" "$1" "$2" "$3" "$6"
' hide "$prefix" "$version" "$work" "$build_dir" "$source_dir" "$bindir"

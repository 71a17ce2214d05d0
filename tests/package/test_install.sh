#!/bin/sh
# SPDX-License-Identifier: MIT
# `cmake --install` into a scratch prefix, then the installed programs run with
# the build and source trees out of reach.
#
#   test_install.sh BUILD_DIR SOURCE_DIR VERSION
set -eu
build_dir=$1 source_dir=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; exit 1; }
sh "$here/hide_and_check.sh" "$work/prefix" "$version" "$work" "$source_dir" "$build_dir"

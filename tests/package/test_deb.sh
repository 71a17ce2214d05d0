#!/bin/sh
# The Debian package: built with CPack from the build tree into a scratch
# folder, its control fields checked, unpacked with `dpkg -x` into a scratch
# root, and the programs in it run with the build and source trees out of reach.
#
#   test_deb.sh BUILD_DIR SOURCE_DIR VERSION
set -eu
build_dir=$1 source_dir=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
set -- "$work/cpack"/skyshot_"$version"_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no skyshot_${version}_*.deb: $(ls "$work/cpack")"
deb=$1

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = skyshot ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "package version '$(field Version)', not $version"
[ "$(field Section)" = games ] || fail "section '$(field Section)', not games"
depends=$(field Depends)
for needed in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libstdc++6 \
              fonts-dejavu-core fonts-comic-neue fonts-league-spartan fonts-bebas-neue; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "Depends lacks $needed: $depends"
done

mkdir "$work/root"
dpkg -x "$deb" "$work/root"
# Every font link leads to a file of a package the package depends on.
for link in "$work/root/usr/share/skyshot/fonts"/*; do
  target=$(readlink "$link") || fail "$link is not a link to a system font"
  owner=$(dpkg -S "$target" 2>/dev/null | cut -d: -f1) || fail "no package owns $target"
  echo "$depends" | grep -q "$owner" || fail "$target belongs to $owner, which is not in Depends"
done
sh "$here/hide_and_check.sh" "$work/root/usr" "$version" "$work" "$source_dir" "$build_dir"

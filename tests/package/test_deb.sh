#!/bin/sh
# SPDX-License-Identifier: MIT
# The Debian package: built from a clean copy of the source with
# dpkg-buildpackage (scripts/deb-build.sh) into a scratch folder, lintian
# -I --pedantic on it (no error, no warning), its control fields checked (the
# maintainer given at build time among them),
# unpacked with `dpkg -x` into a scratch root, the autopkgtest smoke test and
# the install checks run on that root with the build and source trees out of
# reach.
#
#   test_deb.sh BUILD_DIR SOURCE_DIR VERSION [JOBS]
set -eu
build_dir=$1 source_dir=$2 version=$3 jobs=${4:-4}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Built as a packager who names themselves would (make package MAINTAINER=...).
maintainer='Pat Packager <pat@packager.test>'
SKYSHOT_MAINTAINER=$maintainer sh "$source_dir/scripts/deb-build.sh" "$work/deb" "$jobs" >/dev/null ||
  fail "the package build failed"
set -- "$work/deb"/skyshot_"$version"_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "no skyshot_${version}_*.deb was made: $(ls "$work/deb")"
deb=$1

# Lintian: info tags are allowed (the closing note of the package work names
# the ones left), errors and warnings are not.
lintian -I --pedantic "$deb" >"$work/lintian.txt" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian.txt"; then fail "lintian has errors or warnings (above)"; fi
grep -E '^[IP]: ' "$work/lintian.txt" >&2 || true

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = skyshot ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "package version '$(field Version)', not $version"
[ "$(field Section)" = games ] || fail "section '$(field Section)', not games"
[ "$(field Maintainer)" = "$maintainer" ] || fail "maintainer '$(field Maintainer)', not $maintainer"
depends=$(field Depends)
for needed in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libstdc++6 \
              fonts-dejavu-core fonts-comic-neue fonts-league-spartan fonts-bebas-neue; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "Depends lacks $needed: $depends"
done

mkdir "$work/root"
dpkg -x "$deb" "$work/root"
root=$work/root
for program in skyshot skyshot-sim; do
  [ -x "$root/usr/games/$program" ] || fail "$program is not in /usr/games"
done
[ ! -e "$root/usr/bin" ] || fail "the package ships /usr/bin: $(ls "$root/usr/bin")"
! find "$root" -name '*.py' | grep . || fail "the package ships Python scripts (above)"
[ -f "$root/usr/share/doc/skyshot/copyright" ] || fail "no copyright file"
grep -q '<update_contact>pat@packager.test</update_contact>' "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the metadata does not name the maintainer's address"
# Every font link is relative and leads to a file of a package the package
# depends on. In the scratch root the links reach the system's fonts through
# a link in place of usr/share/fonts.
ln -s /usr/share/fonts "$root/usr/share/fonts"
for link in "$root/usr/share/skyshot/fonts"/*; do
  target=$(readlink "$link") || fail "$link is not a link to a system font"
  case "$target" in /*) fail "$link is an absolute link to $target" ;; esac
  [ -f "$link" ] || fail "$link leads nowhere ($target)"
  system=$(cd "$(dirname "$link")" && cd "$(dirname "$target")" && pwd -P)/$(basename "$target")
  owner=$(dpkg -S "$system" 2>/dev/null | cut -d: -f1) || fail "no package owns $system"
  echo "$depends" | grep -q "$owner" || fail "$system belongs to $owner, which is not in Depends"
done

# What autopkgtest runs on an installed package, here on the scratch root.
SKYSHOT_GAMES=$root/usr/games AUTOPKGTEST_TMP=$work/smoke sh "$source_dir/debian/tests/smoke" ||
  fail "debian/tests/smoke fails on the package"
sh "$here/hide_and_check.sh" "$root/usr" "$version" "$work" "$source_dir" "$build_dir" games

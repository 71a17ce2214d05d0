#!/bin/sh
# SPDX-License-Identifier: MIT
# One release everywhere: the version and date of project() in CMakeLists.txt,
# the top entry of NEWS.md, the top entry of debian/changelog and the newest
# <release> of the generated AppStream metadata.
#
#   test_versions.sh SOURCE_DIR VERSION DATE METAINFO
set -eu
src=$1 version=$2 date=$3 metainfo=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

news=$(grep -m1 '^## ' "$src/NEWS.md") || fail "NEWS.md has no release heading"
[ "$news" = "## $version ($date)" ] ||
  fail "NEWS.md starts with '$news', CMakeLists.txt says $version of $date"

changelog=$src/debian/changelog
deb_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "$deb_version" = "$version" ] ||
  fail "debian/changelog is at $deb_version, CMakeLists.txt at $version"
deb_date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
[ "$deb_date" = "$date" ] || fail "debian/changelog dates $version $deb_date, CMakeLists.txt $date"
# Every version in the changelog has its notes in NEWS.md.
for v in $(dpkg-parsechangelog -l "$changelog" --all -S Version); do
  grep -q "^## $v (" "$src/NEWS.md" || fail "debian/changelog names $v, which NEWS.md lacks"
done

newest=$(grep -m1 -o '<release version="[^"]*" date="[^"]*"' "$metainfo") ||
  fail "$metainfo has no release"
[ "$newest" = "<release version=\"$version\" date=\"$date\"" ] ||
  fail "$metainfo's newest release is '$newest', not $version of $date"
# Its notes are NEWS.md's: as many items as the top entry has lines.
notes=$(awk '/^## /{n++} n==1 && /^- /{c++} END{print c+0}' "$src/NEWS.md")
items=$(awk '/<release /{n++} n==1 && /<li>/{c++} END{print c+0}' "$metainfo")
[ "$notes" -gt 0 ] && [ "$items" -eq "$notes" ] ||
  fail "$metainfo lists $items notes for $version, NEWS.md $notes"
echo "ok: $version of $date in CMakeLists.txt, NEWS.md, debian/changelog and the metadata"

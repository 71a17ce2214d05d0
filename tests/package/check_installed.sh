#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs an installed copy of the game from PREFIX: both programs' --version and
# --help, a short skyshot-sim script (a level, a shot, the state line, a
# screenshot, which needs the installed art), the desktop entry and AppStream
# metadata through desktop-file-validate and appstreamcli, the icons and man pages, and, with
# xvfb-run at hand, the installed game in a window for a few seconds.
#
#   check_installed.sh PREFIX VERSION WORK [BINDIR]
#
# BINDIR is the programs' folder under PREFIX: bin (the default) or games, as
# in the Debian package.
# The caller hides the build and source trees first (see hide_and_check.sh), so
# that everything here can only come from PREFIX.
set -eu
prefix=$1
version=$2
work=$3
bin=$prefix/${4:-bin}
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

for program in skyshot skyshot-sim; do
  [ -x "$bin/$program" ] || fail "$bin/$program is not installed"
  got=$("$bin/$program" --version) || fail "$program --version exited with $?"
  [ "$got" = "$program $version" ] || fail "$program --version says '$got', not '$program $version'"
  "$bin/$program" --help >help.txt 2>help.err || fail "$program --help exited with $?"
  grep -q "^usage: $program " help.txt || fail "$program --help prints no usage"
  [ ! -s help.err ] || fail "$program --help wrote to stderr: $(cat help.err)"
done

# A headless round: level 1 after its loading countdown, a shot, the state line,
# and a screenshot drawn with the installed sprites and fonts.
printf 'step 180\ntap 480 300\nstep 30\nstate\nscreenshot %s\n' "$work/shot.png" |
  "$bin/skyshot-sim" --room lvl1 --save-dir "$work/save" >state.json 2>sim.err ||
  fail "skyshot-sim exited with $?: $(cat sim.err)"
[ "$(wc -l <state.json)" -eq 1 ] || fail "skyshot-sim printed $(wc -l <state.json) lines, not one state line"
grep -q '"frame": 210, "room": "lvl1"' state.json || fail "unexpected state line: $(head -c 200 state.json)"
grep -q '"kind": "text", "font": "Timer"' state.json || fail "level 1 draws no clock: $(head -c 200 state.json)"
[ "$(head -c 4 shot.png | od -An -c | tr -d ' ')" = "211PNG" ] || fail "the screenshot is not a PNG"

# The files a desktop reads, and what they point to.
apps=$prefix/share/applications
set -- "$apps"/*.desktop
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one desktop entry in $apps"
entry=$1
id=$(basename "$entry" .desktop)
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
grep -qx 'Exec=skyshot' "$entry" || fail "$entry does not run skyshot"
grep -qx "Icon=$id" "$entry" || fail "$entry does not name the icon $id"
grep -qx 'Categories=Game;ArcadeGame;' "$entry" || fail "$entry is not in Game;ArcadeGame;"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream metadata $metainfo"
appstreamcli validate --pedantic --no-net "$metainfo" >appstream.out 2>&1 ||
  fail "appstreamcli rejects $metainfo: $(cat appstream.out)"
# Not even a pedantic remark (those leave the exit status 0).
! grep -q '^[EWIP]: ' appstream.out || fail "appstreamcli remarks on $metainfo: $(cat appstream.out)"
grep -qx 'StartupWMClass=skyshot' "$entry" || fail "$entry does not name the window class skyshot"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "$metainfo is not MIT"
for control in pointing touch keyboard gamepad; do
  grep -q "<control>$control</control>" "$metainfo" || fail "$metainfo does not list the $control"
done
! grep -l 'example\.com' "$entry" "$metainfo" || fail "a placeholder address is left in the metadata"
grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release $version"
icons=$prefix/share/icons/hicolor
[ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon $id.svg"
for size in 16 24 32 48 64 128 256 512; do
  png=$icons/${size}x$size/apps/$id.png
  [ -f "$png" ] || fail "no ${size}x$size icon"
  # The PNG header holds the width and height as 4-byte numbers at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x$size" ] || fail "the ${size}x$size icon is $dims"
done
for page in skyshot skyshot-sim; do
  man=$prefix/share/man/man6/$page.6.gz
  [ -f "$man" ] || fail "no man page $man"
  gzip -dc "$man" | grep -q "^\.TH $(echo "$page" | tr a-z A-Z) 6 .*$version" ||
    fail "$man is not section 6 of version $version"
done

# The installed game in a window: it must find its art and keep running.
if command -v xvfb-run >/dev/null; then
  status=0
  # The X authority file lives in our own scratch folder: left to itself,
  # xvfb-run makes a folder in /tmp for it and exits with 5, whatever the game
  # did, when it cannot remove that folder again.
  : >"$work/Xauthority"
  # In a sanitizer build, what the system's D-Bus library keeps at exit is no
  # leak of the game's (the window test does the same).
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    xvfb-run -a -f "$work/Xauthority" -e "$work/xvfb.err" -s "-screen 0 960x540x24 -nolisten tcp" \
    timeout 3 "$bin/skyshot" --save-dir "$work/save" 2>game.err || status=$?
  [ "$status" -eq 124 ] ||
    fail "the installed game exited with $status: $(cat game.err) $(cat "$work/xvfb.err" 2>/dev/null)"
  if grep -v '^skyshot: no sound' game.err >game.other; [ -s game.other ]; then
    fail "the installed game complained: $(cat game.other)"
  fi
else
  echo "note: no xvfb-run (package xvfb): the installed game was not started in a window" >&2
fi
echo "ok: $prefix runs on its own"

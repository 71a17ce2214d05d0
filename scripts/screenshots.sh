#!/bin/sh
# SPDX-License-Identifier: MIT
# Writes pictures of the main screens into docs/screenshots/ by playing the
# game through skyshot-sim (no window needed).
set -eu
sim=${1:-build/bin/skyshot-sim}
out=${2:-docs/screenshots}
mkdir -p "$out"
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT

# A player who has won the first three mountain levels.
cat > "$save/scores.ini" <<'INI'
[Scores]
star1=1
star2=1
star3=1
star4=1
star5=1
star7=1
lvl2_lock=1
lvl3_lock=1
lvl4_lock=1
lvl1_score=480
lvl2_score=655
lvl3_score=610
INI

"$sim" --save-dir "$save" --seed 3 <<EOF_SCRIPT
step 2
screenshot $out/menu.png
tap 500 450
step 25
screenshot $out/location-select.png
room mountains
step 3
screenshot $out/level-select.png
room lvl5
step 100
screenshot $out/loading.png
step 80
tap 480 300
step 420
set Double 2
step 1
screenshot $out/level-play.png
tap 896 64
step 3
screenshot $out/pause.png
room lvl5
step 180
tap 480 300
step 60
set BONUS 820
set SHOOTER 1
tap 20 530
step 2
screenshot $out/win-panel.png
room lvl5
step 180
tap 480 300
step 60
set BONUS 340
set SHOOTER 1
tap 20 530
step 2
screenshot $out/lose-panel.png
EOF_SCRIPT
echo "screenshots in $out"

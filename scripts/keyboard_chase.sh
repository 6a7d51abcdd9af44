#!/usr/bin/env bash
# A chase played with real keys: level 1 in a window on a virtual X server, xdotool
# holding W and Shift toward the herd, a screenshot every second into OUT_DIR.
#   ./scripts/keyboard_chase.sh [OUT_DIR]    (default /tmp/prowl-chase)
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:-/tmp/prowl-chase}"
mkdir -p "$OUT"
source scripts/packages.sh
install_missing prowl-chase xvfb xdotool imagemagick
data=$(mktemp -d)
export DISPLAY=:${CHASE_DISPLAY:-77}
Xvfb "$DISPLAY" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$game" "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
./build/src/app/prowl --scene GamePlay --level 1 --ads off --seed "${CHASE_SEED:-1}" --data-dir "$data" \
  >"$OUT/log.txt" 2>&1 &
game=$!
sleep 4
win=$(xdotool search --sync --onlyvisible --name . | head -1)
xdotool windowfocus --sync "$win" || true
shot() { import -window root "$OUT/$1.png"; }
xdotool key Return   # the objective panel's PLAY
sleep 1
shot 00-start
xdotool keydown w
sleep 1
xdotool keydown shift
for i in 1 2 3 4 5 6 7 8; do
  sleep 1
  shot "0$i-sprint"
done
xdotool key l        # pounce
sleep 0.3
xdotool key j        # bite
sleep 0.7
shot 09-pounce
xdotool keyup shift keyup w
sleep 1
shot 10-after
grep -E 'dead|Completed' "$OUT/log.txt" || true

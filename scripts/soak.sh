#!/usr/bin/env bash
# Soak: the bot plays every level ten times in one process (menu, level, menu: the
# scene loads of the real game) under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer. Fails on any sanitizer report, a leak at exit, or heap in use in the
# menu that keeps growing: after the last pass above the second pass's (the first one
# fills the caches) by more than 1% + 0.5 MB. SOAK_LOOPS sets the passes (10 or more).
#   ./scripts/soak.sh           the full soak (every level, 10 passes)
#   ./scripts/soak.sh --short   the test command's form (level 1, 10 passes)
set -euo pipefail
cd "$(dirname "$0")/.."

LEVELS=
if [ "${1:-}" = "--short" ]; then
  LEVELS=1-1
fi
LOOPS=${SOAK_LOOPS:-10}
if [ "$LOOPS" -lt 10 ]; then
  echo "soak: flat memory needs at least 10 passes, not $LOOPS"
  exit 2
fi

if [ "${SOAK_NO_BUILD:-}" != 1 ]; then
  BUILD_DIR=build-asan CMAKE_ARGS="-DPROWL_SANITIZE=ON -DPROWL_BENCH=OFF" TARGETS="prowl" ./scripts/setup.sh
fi

data=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$data" "$out"' EXIT
status=0
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:exitcode=86 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86 \
  ./build-asan/src/app/prowl --autoplay ${LEVELS:+--levels "$LEVELS"} --loops "$LOOPS" --headless --seed 1 \
  --data-dir "$data" >"$out" 2>&1 || status=$?

grep -E '^(level|loop) ' "$out" || true
played=$(grep '^level ' "$out" | grep -vcE 'locked|not played' || true)
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$out"; then
  grep -E -A20 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$out" | head -60
  echo "soak: sanitizer report"
  exit 1
fi
# 0: every level completed; 1: some level lost (the bot is no perfect player). Anything else failed.
if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
  tail -20 "$out"
  echo "soak: prowl exited with $status"
  exit 1
fi
heaps=$(sed -nE 's/^loop [0-9]+ of [0-9]+ done in the menu: heap ([0-9.]+) MB$/\1/p' "$out")
if [ "$(echo "$heaps" | grep -c .)" -ne "$LOOPS" ]; then
  echo "soak: expected $LOOPS passes back to the menu"
  exit 1
fi
first=$(echo "$heaps" | sed -n 2p)
last=$(echo "$heaps" | tail -1)
if ! awk -v a="$first" -v b="$last" 'BEGIN { exit !(b <= a * 1.01 + 0.5) }'; then
  echo "soak: heap grew from $first MB (pass 2) to $last MB (pass $LOOPS):" $heaps
  exit 1
fi
echo "soak: $played levels played in $LOOPS passes, heap $first MB (pass 2) -> $last MB, no sanitizer report"

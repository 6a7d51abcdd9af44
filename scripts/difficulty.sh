#!/usr/bin/env bash
# Difficulty: the bot plays every level at each skill (expert, casual) with seeds 1 to 8,
# headless and in parallel, each run with its own fresh data directory, and writes the
# table to docs/difficulty.md: per level and skill the levels won of 8, the median time
# and share of the countdown left and the median health left (over the runs won), and
# how the losses happened.
# A lost level locks the ones after it, so the rest of that seed goes on in a new data
# directory where the next level is the newest open one, as if the player had got past.
#   ./scripts/difficulty.sh                  build if needed, run, write docs/difficulty.md
#   SEEDS="1 2" SKILLS=casual JOBS=4 OUT=/tmp/d.md RESULTS=/tmp/runs.txt ./scripts/difficulty.sh
# RESULTS keeps the runs, a line each: skill seed level outcome seconds-left seconds-given health.
set -euo pipefail
cd "$(dirname "$0")/.."

SEEDS="${SEEDS:-1 2 3 4 5 6 7 8}"
SKILLS="${SKILLS:-expert casual}"
JOBS="${JOBS:-8}"
OUT="${OUT:-docs/difficulty.md}"
PROWL=./build/src/app/prowl

if [ "${DIFFICULTY_NO_BUILD:-}" != 1 ]; then
  TARGETS=prowl ./scripts/setup.sh >/dev/null
fi

LAST=$("$PROWL" --count-levels)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One skill and seed: every level, starting over after the level past each loss.
# Prints "skill seed level outcome left given health" per level played.
run_one() {
  local skill=$1 seed=$2 first=1 data log
  while [ "$first" -le "$LAST" ]; do
    data=$(mktemp -d "$work/data.XXXXXX")
    log="$data/out.txt"
    if [ "$first" -gt 1 ]; then
      printf '{\n "ints": {\n  "TotalLevelsUnlock": %d\n },\n "strings": {},\n "version": 1\n}\n' "$first" \
        >"$data/prefs.json"
    fi
    "$PROWL" --autoplay --levels "$first-$LAST" --headless --ads off --seed "$seed" --skill "$skill" \
      --data-dir "$data" >"$log" 2>/dev/null || true
    local next=$((LAST + 1)) seen=0 line
    # level N  OUTCOME  kills K/T  time left MM:SS  stars S  of MM:SS  health H
    local re='^level +([0-9]+) +(.*[^ ]) +kills +[^ ]+ +time left ([0-9]+):([0-9]+) +stars [0-9]+ +of ([0-9]+):([0-9]+) +health ([-0-9]+)'
    while IFS= read -r line; do
      [[ "$line" == *"played to open"* ]] && continue
      if [[ "$line" =~ $re ]]; then
        local level=${BASH_REMATCH[1]} outcome=${BASH_REMATCH[2]// /_}
        local left=$((10#${BASH_REMATCH[3]} * 60 + 10#${BASH_REMATCH[4]}))
        local given=$((10#${BASH_REMATCH[5]} * 60 + 10#${BASH_REMATCH[6]}))
        case "$outcome" in
          locked|not_played) [ "$next" -eq $((LAST + 1)) ] && next=$level; continue ;;
        esac
        echo "$skill $seed $level $outcome $left $given ${BASH_REMATCH[7]}"
        seen=$((seen + 1))
      fi
    done <"$log"
    # Levels after a loss come out locked: go on from the first of them. A run that
    # played nothing counts its first level as a failed run and goes on after it.
    if [ "$seen" -eq 0 ]; then
      echo "$skill $seed $first failed 0 0 -"
      next=$((first + 1))
    fi
    first=$next
    rm -rf "$data"
  done
}
export -f run_one
export PROWL work LAST

start=$(date +%s)
for skill in $SKILLS; do for seed in $SEEDS; do echo "$skill $seed"; done; done |
  xargs -P "$JOBS" -n 2 bash -c 'run_one "$0" "$1"' >"$work/results.txt"
seconds=$(($(date +%s) - start))
[ -n "${RESULTS:-}" ] && sort -k1,1 -k3,3n -k2,2n "$work/results.txt" >"$RESULTS"

# Median of numbers on stdin, one a line ("-" when none).
median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) { print "-"; exit }
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
clock() {
  [ "$1" = "-" ] && { echo "-"; return; }
  local s
  s=$(printf '%.0f' "$1")
  printf '%d:%02d' $((s / 60)) $((s % 60))
}

runs=$(echo $SEEDS | wc -w)
{
  echo "# Difficulty"
  echo
  echo "Written by \`scripts/difficulty.sh\`: the autoplay bot at each skill plays levels 1-$LAST"
  echo "with seeds $(echo $SEEDS | tr ' ' ','), headless (${seconds} s for the whole table here)."
  echo "\`expert\` knows where every animal is and acts at once; \`casual\` plays as a new player"
  echo "(only what the view and the mini-map show, 0.35 s to react, noisy steering with the keys)."
  echo "Medians are over the runs won; time left is of the level's countdown. A level lost"
  echo "(by time, health or thirst) is followed by the next one as if the player had got past."
  echo
  echo "| level | skill | won | time left | share left | health left | losses |"
  echo "|---:|---|---:|---:|---:|---:|---|"
  for level in $(seq 1 "$LAST"); do
    for skill in $SKILLS; do
      rows=$(awk -v s="$skill" -v l="$level" '$1 == s && $3 == l' "$work/results.txt")
      won=$(printf '%s\n' "$rows" | awk '$4 == "completed"' | grep -c . || true)
      wonRows=$(printf '%s\n' "$rows" | awk '$4 == "completed"')
      left=$(printf '%s\n' "$wonRows" | awk 'NF { print $5 }' | median)
      share=$(printf '%s\n' "$wonRows" | awk 'NF && $6 > 0 { print 100 * $5 / $6 }' | median)
      health=$(printf '%s\n' "$wonRows" | awk 'NF && $7 != "-" { print $7 }' | median)
      losses=$(printf '%s\n' "$rows" | awk 'NF && $4 != "completed" { n[$4]++ }
        END { out = ""; for (k in n) { k2 = k; sub(/_over$/, "", k2); out = out (out ? ", " : "") k2 " " n[k] }
              print out ? out : "-" }')
      [ "$share" != "-" ] && share="$(printf '%.0f' "$share")%"
      [ "$health" != "-" ] && health=$(printf '%.0f' "$health")
      echo "| $level | $skill | $won/$runs | $(clock "$left") | $share | $health | ${losses//_/ } |"
    done
  done
} >"$OUT"
cat "$OUT"

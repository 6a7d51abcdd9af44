#!/usr/bin/env bash
# Writes every clip the game plays to DIR (default ./clips) as 16-bit WAV, to listen to,
# and prints each clip's integrated loudness, true peak, DC and first sample.
set -euo pipefail
out="$(realpath -m "${1:-clips}")"
cd "$(dirname "$0")/.."
[ -d build ] || ./scripts/setup.sh
cmake --build build --target prowl_clips >/dev/null
./build/src/app/prowl_clips "$out"
echo "clips written to $out"

#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to prowl (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
exec ./build/src/app/prowl "$@"

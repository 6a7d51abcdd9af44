#!/usr/bin/env bash
# Installs what is missing (Debian 12 packages), then configures and builds Prowl.
# Used by run.sh and test.sh; BUILD_DIR, CMAKE_ARGS and PROWL_WERROR (ON: warnings are
# errors, as test.sh and CI build) may be set by the caller.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev libopenal-dev libglm-dev libstb-dev libfreetype-dev fonts-dejavu-core libfontconfig-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth clang libclang-rt-14-dev
)

source scripts/packages.sh
install_missing prowl "${PACKAGES[@]}"

BUILD_DIR="${BUILD_DIR:-build}"
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PROWL_WERROR:+-DPROWL_WERROR=$PROWL_WERROR} \
  ${CMAKE_ARGS:-} >/dev/null
# TARGETS (space separated) limits the build to those targets; JOBS sets the parallel jobs.
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" ${TARGETS:+--target $TARGETS}

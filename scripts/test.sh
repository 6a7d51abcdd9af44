#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite; ends with CTest's summary.
# Before the main suite: the engine tests under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer, and a short libFuzzer run of the settings file reader.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

echo "== sanitizers (ASan, UBSan, LSan): engine tests"
BUILD_DIR=build-asan CMAKE_ARGS="-DPROWL_SANITIZE=ON -DPROWL_BENCH=OFF" TARGETS="test_engine" ./scripts/setup.sh
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ./build-asan/tests/engine/test_engine --gtest_brief=1

echo "== fuzzing: settings file reader (short run)"
CC=clang CXX=clang++ BUILD_DIR=build-fuzz CMAKE_ARGS="-DPROWL_FUZZ=ON -DPROWL_BENCH=OFF" TARGETS="fuzz_prefs" \
  ./scripts/setup.sh
mkdir -p build-fuzz/corpus/prefs
./build-fuzz/fuzz/fuzz_prefs -max_total_time=15 -print_final_stats=1 build-fuzz/corpus/prefs 2>&1 | tail -4

echo "== test suite"
cd build
ctest --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite; ends with CTest's summary.
# Before the main suite: the engine and reliability tests under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, a short soak of the autoplay bot under
# them, and short libFuzzer runs of the settings file reader, the hour fields, the font
# loader and the readers of levels.json, species.json and the screen layouts.
# The reliability stage: the crash-safety test (a few dozen kills of the game, about a
# minute; labelled slow, so the main suite leaves it out).
# Then the browser test of the web build (scripts/web_test.sh), before the suite.
# The g++ builds here treat compiler warnings as errors (PROWL_WERROR).
set -euo pipefail
cd "$(dirname "$0")/.."
export PROWL_WERROR=ON
./scripts/setup.sh

echo "== sanitizers (ASan, UBSan, LSan): engine and reliability tests, short soak"
BUILD_DIR=build-asan CMAKE_ARGS="-DPROWL_SANITIZE=ON -DPROWL_BENCH=OFF" TARGETS="test_engine test_reliability prowl" \
  ./scripts/setup.sh
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
./build-asan/tests/engine/test_engine --gtest_brief=1
./build-asan/tests/reliability/test_reliability --gtest_brief=1
SOAK_NO_BUILD=1 ./scripts/soak.sh --short
unset ASAN_OPTIONS UBSAN_OPTIONS

echo "== reliability: progress survives the game killed at random moments (ctest label slow)"
ctest --test-dir build -L slow --output-on-failure

echo "== fuzzing: settings file, hour fields, font loader, levels, species and layout readers (short runs)"
# clang's warnings differ from g++'s; the fuzz build shows them without stopping on them.
FUZZ_TARGETS=(prefs time_fields font levels species layout)
CC=clang CXX=clang++ BUILD_DIR=build-fuzz CMAKE_ARGS="-DPROWL_FUZZ=ON -DPROWL_BENCH=OFF" PROWL_WERROR=OFF \
  TARGETS="${FUZZ_TARGETS[*]/#/fuzz_}" ./scripts/setup.sh
for target in "${FUZZ_TARGETS[@]}"; do mkdir -p "build-fuzz/corpus/$target"; done
# Seeds: the shipped files (a layout's first byte picks the built-in layout it is read over).
[ -n "$(ls -A build-fuzz/corpus/font)" ] || cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf build-fuzz/corpus/font/
cp data/levels.json build-fuzz/corpus/levels/shipped.json
cp data/species.json build-fuzz/corpus/species/shipped.json
i=0
for name in main_menu level_hud menu_world; do
  { printf "\\$(printf '%03o' "$i")"; cat "data/ui/$name.json"; } >"build-fuzz/corpus/layout/$name"
  i=$((i + 1))
done
for target in "${FUZZ_TARGETS[@]}"; do
  ./build-fuzz/fuzz/fuzz_$target -max_total_time=15 -print_final_stats=1 "build-fuzz/corpus/$target" 2>&1 | tail -4
done

echo "== browser test: the web build in chromium with a phone's profile"
./scripts/web_test.sh

echo "== test suite (all but the slow label, which ran above)"
cd build
ctest --output-on-failure -j "$(nproc)" -LE slow

#!/usr/bin/env bash
# Checks that the layers point one way and that the simulation reads no clock or random source of its own, then
# builds everything and runs every test: first the normal build with CTest, then the simulation tests and the
# interface's input tests again under AddressSanitizer and UndefinedBehaviorSanitizer. Installs missing packages
# through scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/check_layers.sh
./scripts/check_determinism.sh

./scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 4)

cmake --preset default
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake --preset sanitize
cmake --build build-sanitize -j "$jobs" --target sim_tests game_tests
export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L sim
# The interface's control tree, page machine, input and the pages of a run: presses whose actions free the very
# button they run in.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build-sanitize/game_tests \
  --gtest_filter='ControlTree.*:PageMachine.*:HudKeys.*:HudTouch.*:HudPressSafety.*:RunPages.*'
unset ASAN_OPTIONS UBSAN_OPTIONS

# The profile loader's fuzzer: a few seconds here, a minute in CI. Built with clang when it is installed.
if command -v clang++ >/dev/null 2>&1; then
  cmake --preset fuzz
  cmake --build build-fuzz -j "$jobs" --target profile_fuzz
  seconds=5
  if [ -n "${CI:-}" ]; then seconds=60; fi
  mkdir -p build-fuzz/corpus
  # New inputs go to the first corpus folder (the build tree); the seeds under tests/ are only read.
  ./build-fuzz/profile_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/profile/fuzz/profile.dict -artifact_prefix=build-fuzz/ -print_final_stats=1 \
    build-fuzz/corpus tests/profile/fuzz/corpus
else
  echo "test.sh: clang++ is not installed; the profile fuzzer is skipped"
fi

echo "test.sh: all tests passed"

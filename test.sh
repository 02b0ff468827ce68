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

# The fuzzers of the profile loader and of the checkpoint's judging and resume: a few seconds each here, a minute
# each in CI. Built with clang when it is installed.
if command -v clang++ >/dev/null 2>&1; then
  cmake --preset fuzz
  cmake --build build-fuzz -j "$jobs" --target profile_fuzz checkpoint_fuzz
  seconds=5
  if [ -n "${CI:-}" ]; then seconds=60; fi
  # New inputs go to the first corpus folder (the build tree); the seeds under tests/ are only read.
  fuzz() {
    local name=$1 folder=$2 dict=$3
    mkdir -p "build-fuzz/corpus_$name"
    "./build-fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
      -dict="$folder/$dict" -artifact_prefix="build-fuzz/${name}_" -print_final_stats=1 \
      "build-fuzz/corpus_$name" "$folder/corpus"
  }
  fuzz profile tests/profile/fuzz profile.dict
  fuzz checkpoint tests/run/fuzz checkpoint.dict
else
  echo "test.sh: clang++ is not installed; the fuzzers are skipped"
fi

echo "test.sh: all tests passed"

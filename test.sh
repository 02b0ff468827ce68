#!/usr/bin/env bash
# Builds everything and runs every test: first the normal build with CTest, then the simulation tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer. Installs missing packages through scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 4)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYD_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYD_SANITIZE=ON \
  -DYD_BUILD_GAME=OFF -DYD_BUILD_BENCH=OFF -DYD_WERROR=ON
cmake --build build-sanitize -j "$jobs" --target sim_tests
ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L sim

echo "test.sh: all tests passed"

#!/usr/bin/env bash
# Builds the game and starts it: installs what is missing (scripts/setup.sh), configures and builds `yingdeng`
# and, when the build has the asset generator, the `assets` target (it regenerates only what is missing or
# stale), then runs build/yingdeng with any arguments given here (for example --touch-preview).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 4)
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$jobs" --target yingdeng
if ninja -C build -t targets all 2>/dev/null | grep -q '^assets:'; then
  cmake --build build -j "$jobs" --target assets
fi

exec ./build/yingdeng "$@"

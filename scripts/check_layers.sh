#!/usr/bin/env bash
# Keeps the three layers pointing one way, by where each file lives:
#   src/base/      includes nothing of the project but base/ and no SDL;
#   simulation     (src/run, enemies, combat, growth, profile and every src/<folder>/logic/) includes only base/,
#                  the simulation folders and logic/ subfolders: never SDL, never platform/ or the drawing side;
#   src/platform/  includes only base/ and platform/: never a rule of the game.
# Prints every offending line and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
report() {
  echo "check_layers: $1"
  printf '%s\n' "$2" | sed 's/^/  /'
  status=1
}

sdl='#include *[<"](SDL|SDL2/)'
project='#include *"[a-z]+/'

base_bad=$(grep -rnE "$sdl|$project" src/base | grep -vE '#include *"base/' || true)
[ -z "$base_bad" ] || report "src/base may include only base/ headers:" "$base_bad"

sim_files=$(find src/run src/enemies src/combat src/growth src/profile -type f; find src -path '*/logic/*' -type f)
sim_bad=$(grep -nHE "$sdl|$project" $sim_files |
  grep -vE '#include *"(base|run|enemies|combat|growth|profile)/|#include *"[a-z]+/logic/' || true)
[ -z "$sim_bad" ] || report "simulation files may include only base/, the simulation folders and logic/ subfolders:" "$sim_bad"

platform_bad=$(grep -rnE "$project" src/platform | grep -vE '#include *"(base|platform)/' || true)
[ -z "$platform_bad" ] || report "src/platform may include only base/ and platform/ headers:" "$platform_bad"

exit $status

#!/usr/bin/env bash
# Keeps the simulation and the base library free of everything outside a run's seed and commands: no clock of
# the standard library or the C library, no C random numbers, no <random> engine, distribution or shuffle. The
# time and fresh seeds reach them only through an injected `SystemSource` (the platform's `OsSource` reads the
# real ones). Comments are not code and are skipped. Prints every offending line and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

files=$(find src/base src/run src/enemies src/combat src/growth src/profile -type f; find src -path '*/logic/*' -type f)

# Outside an identifier or a member access (`journey_time(`, `host.clock(` are not the C library's).
start='(^|[^A-Za-z0-9_.>:]|std::|::)'
patterns=(
  'std::chrono::[a-z_]*clock'
  "${start}(time|clock|gettimeofday|clock_gettime|timespec_get|localtime|gmtime|mktime) *\\("
  "${start}(rand|srand|rand_r|srandom|drand48|lrand48|arc4random) *\\("
  "${start}random *\\( *\\)"
  '#include *<(random|ctime|time\.h|sys/time\.h)>'
  'random_device|mt19937|minstd_rand|default_random_engine|ranlux|knuth_b|_distribution\b|std::(random_)?shuffle|std::sample\b'
)
regex=$(IFS='|'; echo "${patterns[*]}")

# file:line:code with the comment part of each line removed.
bad=$(for f in $files; do
  awk -v file="$f" '{ line = $0; sub(/\/\/.*/, "", line); print file ":" NR ":" line }' "$f"
done | grep -E "^[^:]+:[0-9]+:.*($regex)" || true)

if [ -n "$bad" ]; then
  echo "check_determinism: simulation and base code may take the time and random seeds only from a SystemSource:"
  printf '%s\n' "$bad" | sed 's/^/  /'
  exit 1
fi

#!/usr/bin/env bash
# Prints each figure beside its reference, measured in the same run, and fails when any figure misses its
# bound. Usage: scripts/bench.sh [PATTERN]
# The build runs as many jobs as there are cores, or as JOBS says; the figures are measured one at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh build bench
cmake --preset release >/dev/null
cmake --build --preset release --parallel "${JOBS:-$(nproc)}" --target figures >&2
figures=build/release/bench/figures

# A process for each figure, so that none inherits the heap of another.
printf '| work | measured | reference | measured | ratio | at most |\n|---|---|---|---|---|---|\n'
mapfile -t titles < <("$figures" --benchmark_list_tests --benchmark_filter="${1:-.}" |
  sed 's|/.*||; s| (reference)$||' | uniq)
missed=0 count=0
for title in "${titles[@]}"; do
  rows=$("$figures" --benchmark_enable_random_interleaving --benchmark_filter="^$title" </dev/null)
  [[ -n $rows ]] || continue
  echo "$rows"
  count=$((count + $(grep -c '' <<<"$rows")))
  missed=$((missed + $(grep -c ' MISSED |' <<<"$rows" || true)))
done

echo "$missed of $count figures missed their bound."
((missed == 0))

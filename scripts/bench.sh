#!/usr/bin/env bash
# Prints each figure beside its reference, measured in the same run. Usage: scripts/bench.sh [PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target figures >&2
figures=build/release/bench/figures

# A process for each figure, so that none inherits the heap of another.
printf '| work | measured | reference | measured | ratio | at most |\n|---|---|---|---|---|---|\n'
"$figures" --benchmark_list_tests --benchmark_filter="${1:-.}" | sed 's|/.*||; s| (reference)$||' | uniq |
  while read -r title; do
    "$figures" --benchmark_enable_random_interleaving --benchmark_filter="^$title" </dev/null
  done

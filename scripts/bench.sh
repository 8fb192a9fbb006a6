#!/usr/bin/env bash
# Prints each figure beside its reference, measured in the same run. Usage: scripts/bench.sh [PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target figures >&2
build/release/bench/figures --benchmark_enable_random_interleaving --benchmark_filter="${1:-.}"

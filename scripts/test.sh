#!/usr/bin/env bash
# Builds everything and runs all tests, after installing any package that is missing.
# Usage: scripts/test.sh [release | debug | sanitize | threads]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}

# Everything includes the benchmarks, which are built but not run; the sanitizers' build leaves them out.
groups=(build test server)
if [[ $preset == sanitize || $preset == threads ]]; then groups+=(sanitize); else groups+=(bench); fi
scripts/install-packages.sh "${groups[@]}"
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"

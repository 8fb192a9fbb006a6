#!/usr/bin/env bash
# Builds everything and runs all tests, after installing any package that is missing.
# Usage: scripts/test.sh [release | debug | sanitize | threads]
# The build and the tests run as many jobs as there are cores, or as JOBS says.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}

# Everything includes the benchmarks, which are built but not run; the sanitizers' build leaves them out.
groups=(build test server)
if [[ $preset == sanitize || $preset == threads ]]; then groups+=(sanitize); else groups+=(bench); fi
scripts/install-packages.sh "${groups[@]}"
jobs=${JOBS:-$(nproc)}
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$jobs"
ctest --preset "$preset" --parallel "$jobs"

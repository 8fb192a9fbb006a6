#!/usr/bin/env bash
# Builds everything and runs all tests, after installing any package that is missing.
# Usage: scripts/test.sh [release | debug | sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}

scripts/install-packages.sh
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"

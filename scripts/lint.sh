#!/usr/bin/env bash
# Runs clang-tidy over the sources whose path matches PATTERN. Usage: scripts/lint.sh [PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."

# The checks read the commands of the clang build, tests included.
scripts/install-packages.sh build test sanitize lint
cmake --preset sanitize >/dev/null
sed -n 's/^ *"file": "\(.*\.cpp\)",\?$/\1/p' build/sanitize/compile_commands.json | grep -E "${1:-.}" | sort -u |
  xargs -n 4 -P "${JOBS:-$(nproc)}" clang-tidy-14 -p build/sanitize --quiet 2> >(grep -v ' generated\.$' >&2)

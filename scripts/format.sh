#!/usr/bin/env bash
# Formats the sources; with --check it only reports those that need it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh format

action=(-i)
[[ ${1:-} != --check ]] || action=(--dry-run --Werror)
find . -path ./build -prune -o \( -name '*.h' -o -name '*.c' -o -name '*.cpp' \) -print0 |
  xargs -0 -n 50 -P "${JOBS:-$(nproc)}" clang-format-14 "${action[@]}"

#!/usr/bin/env bash
# Makes a sample dictionary in build/sample and reads it with dictread, after installing and building what that
# needs. Each command that it shows runs as printed from the top folder of the sources.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh build
cmake --preset release --log-level=WARNING >/dev/null

# On a terminal, ninja keeps its progress on one line. Elsewhere only the last line is shown, or everything
# when the build fails.
if [[ -t 2 ]]; then
  cmake --build --preset release --parallel "$(nproc)" --target dictread make_sample >&2
else
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  cmake --build --preset release --parallel "$(nproc)" --target dictread make_sample >"$log" 2>&1 ||
    { cat "$log" >&2; exit 1; }
  tail -n 1 "$log" >&2
fi
build/release/test-bin/make_sample build/sample

show() {
  printf '\n# %s\n$ build/release/bin/dictread build/sample/bookshop.dc5' "$1"
  shift
  for word; do
    [[ $word == *[\<\>]* ]] && word="'$word'"
    printf ' %s' "$word"
  done
  echo
  build/release/bin/dictread build/sample/bookshop.dc5 "$@"
}

show "The catalogue."
show "Two SQLite tables and a dBASE file, joined as the dictionary says." \
  Sales.Day Books.Title Sales.Copies Shops.City
show "Formula columns, for the rows that meet a condition." \
  Books.Title Computed.Amount Computed.Due --where 'Sales.Copies>=2'

#!/usr/bin/env bash
# Makes a sample dictionary in build/sample and reads it with dictread, after installing and building what that
# needs. Each command that it shows runs as printed from the top folder of the sources.
# The build runs as many jobs as there are cores, or as JOBS says.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh build
jobs=${JOBS:-$(nproc)}
cmake --preset release --log-level=WARNING >/dev/null

# On a terminal, ninja keeps its progress on one line; elsewhere it writes a line for each step.
cmake --build --preset release --parallel "$jobs" --target dictread make_sample >&2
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

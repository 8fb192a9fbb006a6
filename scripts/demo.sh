#!/usr/bin/env bash
# Makes a sample dictionary and reads it with dictread, after installing and building whatever that needs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh
cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target dictread make_sample >&2
build/release/test-bin/make_sample build/sample

export PATH=$PWD/build/release/bin:$PATH
cd build/sample

show() {
  printf '\n# %s\n$ dictread' "$1"
  shift
  for word; do
    [[ $word == *[\<\>]* ]] && word="'$word'"
    printf ' %s' "$word"
  done
  echo
  dictread "$@"
}

show "The catalogue." bookshop.dc5
show "Two SQLite tables and a dBASE file, joined as the dictionary says." \
  bookshop.dc5 Sales.Day Books.Title Sales.Copies Shops.City
show "Formula columns, for the rows that meet a condition." \
  bookshop.dc5 Books.Title Computed.Amount Computed.Due --where 'Sales.Copies>=2'

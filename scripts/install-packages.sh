#!/usr/bin/env bash
# Installs what is missing of the Debian 12 packages that the project needs. This is the one list.
set -euo pipefail

packages=(
  # To build.
  g++ cmake ninja-build pkg-config libicu-dev libsqlite3-dev unixodbc-dev
  # To test: the framework, a database server, and independent readers of the files that we write.
  libgtest-dev libgmock-dev postgresql odbc-postgresql libdbd-xbase-perl
  # For the sanitizers, the fuzzers and the style checks.
  clang-14 libclang-rt-14-dev llvm-14 clang-format-14 clang-tidy-14
  # The benchmarks and what they are measured against.
  libbenchmark-dev liblua5.4-dev sqlite3
)

missing=()
for package in "${packages[@]}"; do
  [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
    missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

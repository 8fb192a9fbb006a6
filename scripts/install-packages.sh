#!/usr/bin/env bash
# Installs what is missing of the Debian 12 packages that a piece of work needs. This is the one list.
# Usage: scripts/install-packages.sh GROUP ...   with the groups below, for instance "build test"
set -euo pipefail

declare -A groups=(
  # To build the driver, its modules and dictread.
  [build]="g++ cmake ninja-build pkg-config libicu-dev libsqlite3-dev unixodbc-dev"
  # To build and run the tests: the framework, an independent reader of the dBASE files that we write, and the
  # time zones in which a file's times are shown to be read apart.
  [test]="libgtest-dev libgmock-dev libdbd-xbase-perl tzdata"
  # The tests against a database server.
  [server]="postgresql odbc-postgresql"
  # The presets built with clang under the sanitizers; llvm symbolises their reports.
  [sanitize]="clang-14 libclang-rt-14-dev llvm-14"
  [fuzz]="clang-14 libclang-rt-14-dev llvm-14"
  # The benchmarks and what they are measured against.
  [bench]="libbenchmark-dev liblua5.4-dev sqlite3"
  [format]="clang-format-14"
  [lint]="clang-tidy-14"
)

names="build test server sanitize fuzz bench format lint"
(($#)) || { echo "usage: $0 GROUP ... (groups: $names)" >&2; exit 2; }
packages=()
for group; do
  [[ -v groups[$group] ]] || { echo "$0: no group $group (groups: $names)" >&2; exit 2; }
  read -ra words <<<"${groups[$group]}"
  packages+=("${words[@]}")
done

missing=()
for package in "${packages[@]}"; do
  [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
    [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

# Only root installs; anyone else is told what to run, rather than asked for a password in the middle.
if ((EUID != 0)); then
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing ${missing[*]}" >&2
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

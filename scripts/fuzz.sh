#!/usr/bin/env bash
# Runs the fuzzers side by side. Usage: scripts/fuzz.sh [SECONDS [TARGET ...]]
#
# Each keeps its corpus, log and findings under build/fuzz/runs/TARGET. A finding that has been mended belongs
# in fuzz/regressions/TARGET, under a name that says what it is; the tests replay those. The build runs as
# many jobs as there are cores, or as JOBS says; a fuzzer runs for each target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
targets=("${@:2}")
((${#targets[@]})) || mapfile -t targets < <(sed -n 's/^dictdriver_add_fuzzer(\([a-z_]*\).*/\1/p' fuzz/CMakeLists.txt)

scripts/install-packages.sh build fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "${JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzzer}" "${targets[@]/%/_replay}" | tail -n 30
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
# Every allocation records the stack that made it, which costs a logon a tenth of its time. Five frames still
# show where a report's block came from, and a finding is replayed with whole stacks by TARGET_replay.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=5}

run() {
  local programs=build/fuzz/fuzz folder=build/fuzz/runs/$1 options=()
  mkdir -p "$folder/corpus"
  "$programs/$1_replay" --write-seeds "$folder/corpus"
  [[ ! -f fuzz/$1.dict ]] || options+=("-dict=fuzz/$1.dict")
  [[ ! -f fuzz/$1.options ]] || mapfile -t -O ${#options[@]} options < <(grep -v '^#' "fuzz/$1.options")
  [[ ! -d fuzz/regressions/$1 ]] || cp "fuzz/regressions/$1"/* "$folder/corpus"
  if "$programs/$1_fuzzer" "${options[@]}" -max_total_time="$seconds" -len_control=0 -timeout=25 -artifact_prefix="$folder/" \
    "$folder/corpus" >"$folder/log" 2>&1; then
    echo "$1: no finding. $(grep '^#[0-9]' "$folder/log" | tail -n 1)"
  else
    echo "$1: FINDING, see $folder/log"
    return 1
  fi
}

jobs=()
for target in "${targets[@]}"; do
  run "$target" &
  jobs+=($!)
done
status=0
for job in "${jobs[@]}"; do wait "$job" || status=1; done
exit $status

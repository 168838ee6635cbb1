#!/usr/bin/env bash
# Builds the readers' fuzz targets with clang in a build folder of their own and runs each one
# for a given time, several at once when asked.
#
#   run-fuzz.sh [--if-available] [--fresh] [--build-jobs N] BUILD SECONDS [JOBS]
#
# --if-available  without clang's libFuzzer, say so and succeed (make test on such a machine)
# --fresh         start from the kept inputs alone in a corpus thrown away afterwards (make test);
#                 otherwise each target's corpus grows in BUILD/corpus/<reader> (make fuzz)
# --build-jobs N  build with N jobs (the Makefile passes its JOBS); without it, with JOBS, the
#                 number of targets fuzzed at once (1 unless given)
#
# An input that fails a reader is kept as BUILD/findings/<reader>/<kind>-<hash>: copy it to
# tests/data/fuzz/<reader>/ and the reader's tests (tst_reader_inputs) run it from then on.
# Each target's output is in BUILD/logs/<reader>.log. Exits 1 when any target failed.
set -uo pipefail

usage="usage: $0 [--if-available] [--fresh] [--build-jobs N] BUILD SECONDS [JOBS]"
if_available=0
fresh=0
build_jobs=
while [ $# -gt 0 ]; do
  case "$1" in
    --if-available) if_available=1 ;;
    --fresh) fresh=1 ;;
    --build-jobs)
      [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
      build_jobs=$2
      shift
      ;;
    *) break ;;
  esac
  shift
done
if [ $# -lt 2 ]; then
  echo "$usage" >&2
  exit 2
fi
build=$1
seconds=$2
jobs=${3:-1}
build_jobs=${build_jobs:-$jobs}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# The whole tool chain, tried on the smallest target there is.
if ! command -v clang++ >/dev/null ||
  ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o /dev/null 2>/dev/null; then
  echo "fuzzing needs clang with libFuzzer (packages clang libclang-rt-14-dev)" >&2
  [ "$if_available" -eq 1 ] && exit 0
  exit 1
fi

cmake -S "$source_dir" -B "$build" -G Ninja -Wno-dev \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DFAREBOARD_FUZZ=ON -DBUILD_TESTING=OFF >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; exit 1; }
cmake --build "$build" --target fuzz_targets -j "$build_jobs" || exit 1

mkdir -p "$build/logs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one target and prints its line of figures; the status says whether it failed.
run_one() {
  local target=$1 name=${1#fuzz_}
  local corpus="$build/corpus/$name" findings="$build/findings/$name"
  local log="$build/logs/$name.log"
  [ "$fresh" -eq 1 ] && corpus="$scratch/$name"
  mkdir -p "$corpus" "$findings"
  local before
  before=$(find "$findings" -type f | wc -l)
  "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=1024 -artifact_prefix="$findings/" \
    "$corpus" "$build/fuzz/starts/$name" >"$log" 2>&1
  local status=$?
  local found runs cov
  found=$(($(find "$findings" -type f | wc -l) - before))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' "$log" | tail -1)
  printf '%-22s %10s runs  %-32s failed inputs: %s\n' "$target" "${runs:-?}" "${cov:-cov: ?}" \
    "$found"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    echo "  $target failed (status $status): see $log; keep the input under tests/data/fuzz/$name/" >&2
    return 1
  fi
}

targets=()
for exe in "$build"/fuzz/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] && targets+=("$(basename "$exe")")
done
echo "fuzzing ${#targets[@]} readers for ${seconds} s each, ${jobs} at a time"
failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"

#!/usr/bin/env bash
# Long fuzzing runs: builds the clang fuzz tree (build-fuzz/, FUZZ_BUILD_DIR overrides) and runs
# each named fuzzer (all by default) for RUNS inputs, split over JOBS processes with their own seeds.
#   scripts/fuzz.sh [-r RUNS] [-j JOBS] [NAME...]     NAME: catalogue settings script store expiry email
# The working corpus grows in the build tree from the seeds in fuzz/corpus/; a crash is written to
# build-fuzz/findings/NAME/ (copy it to fuzz/findings/NAME/ with its mend, so the tests replay it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=10000000
jobs=1
while getopts "r:j:" opt; do
  case "$opt" in
    r) runs="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    *) echo "usage: $0 [-r RUNS] [-j JOBS] [NAME...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(catalogue settings script store expiry email)

build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
if [ -z "${FUZZ_NO_BUILD:-}" ]; then
  "$root/scripts/install-deps.sh"
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGLAM_SANITIZE=ON -DGLAM_FUZZ=ON -DGLAM_TESTS=OFF -DGLAM_BENCH=OFF >/dev/null
  cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-8}" --target $(printf 'fuzz_%s ' "${names[@]}")
fi

# The store fuzzer writes a file per input: keep that off the disk where memory can take it.
scratch_base="${FUZZ_SCRATCH:-$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64:malloc_context_size=10}"

status=0
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"; findings="$build/findings/$name"; logs="$build/fuzz-logs"
  mkdir -p "$corpus" "$findings" "$logs"
  cp -n "$root/fuzz/corpus/$name/"* "$corpus/" 2>/dev/null || true
  max_len=65536; [ "$name" = store ] && max_len=4096
  per_job=$(( (runs + jobs - 1) / jobs ))
  pids=()
  start=$(date +%s)
  for j in $(seq 1 "$jobs"); do
    tmp="$(mktemp -d "$scratch_base/glam-fuzz-$name-XXXXXX")"
    ( TMPDIR="$tmp" "$build/fuzz/fuzz_$name" -runs="$per_job" -seed="$j" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" \
        "$root/fuzz/findings/$name" >"$logs/$name-$j.log" 2>&1; rc=$?; rm -rf "$tmp"; exit $rc ) &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  seconds=$(( $(date +%s) - start ))
  total=$(grep -h "stat::number_of_executed_units" "$logs/$name"-*.log | awk '{s += $2} END {print s + 0}')
  echo "$name: $total runs in ${seconds}s over $jobs job(s), $(( total / (seconds > 0 ? seconds : 1) )) runs/s," \
       "findings: $(ls "$findings" | wc -l) (logs in $logs)"
done
exit $status

#!/usr/bin/env bash
# Runs one fuzzer over its seeds and every past finding, then a short fixed number of fresh runs.
# New inputs go to a scratch folder, never into the repository's corpus.
set -euo pipefail
fuzzer="$1"; shift
# The store fuzzer writes a file per input: memory, where there is a memory file system.
base="${TMPDIR:-/tmp}"; [ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
scratch="$(mktemp -d "$base/glam-fuzz-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
dirs=()
for d in "$@"; do [ -d "$d" ] && dirs+=("$d"); done
export TMPDIR="$scratch"
"$fuzzer" -runs="${FUZZ_REGRESSION_RUNS:-3000}" -seed=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$scratch/" -print_final_stats=1 "$scratch" "${dirs[@]}" 2>&1 | tail -n 40

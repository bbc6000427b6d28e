#!/usr/bin/env bash
# Plays N whole matches (default 200) back to back in one headless game built with the address and
# undefined sanitizers (build-asan/, ASAN_BUILD_DIR overrides), leak checking on: no sanitizer
# report, no error line, every match paid, peak memory flat from the tenth match on.
#   scripts/soak.sh [N]          SOAK_WORK keeps the folder with the game's output
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
matches="${1:-200}"
build="${ASAN_BUILD_DIR:-$root/build-asan}"
if [ -z "${SOAK_NO_BUILD:-}" ]; then
  "$root/scripts/install-deps.sh"
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLAM_SANITIZE=ON \
    -DGLAM_TESTS=OFF -DGLAM_BENCH=OFF >/dev/null
  cmake --build "$build" -j"${SOAK_BUILD_JOBS:-8}" --target glam-duel
fi
work="${SOAK_WORK:-$(mktemp -d)}"
[ -n "${SOAK_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/tests/fixtures/soak.py" "$matches" --game "$build/glam-duel" --work "$work"

#!/usr/bin/env bash
# Plays N whole matches (default 200) back to back in one headless game built with the address and
# undefined sanitizers (the test command's sanitizer tree, build-asan/; ASAN_BUILD_DIR overrides), leak checking on: no sanitizer
# report, no error line, every match paid, peak memory flat from the tenth match on.
#   scripts/soak.sh [N]          SOAK_WORK keeps the folder with the game's output
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
matches="${1:-200}"
build="${ASAN_BUILD_DIR:-${BUILD_DIR:-$root/build}-asan}"
if [ -z "${SOAK_NO_BUILD:-}" ]; then
  "$root/scripts/install-deps.sh"
  # Configured as scripts/test.sh configures it, so the two share one tree.
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DGLAM_SANITIZE=ON \
    -DGLAM_BENCH=OFF >/dev/null
  cmake --build "$build" -j"${JOBS:-8}" --target glam-duel
fi
work="${SOAK_WORK:-$(mktemp -d)}"
[ -n "${SOAK_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/tests/fixtures/soak.py" "$matches" --game "$build/glam-duel" --work "$work"

#!/usr/bin/env bash
# Installs what is missing, builds from nothing if needed (warnings are errors), and runs every test:
# the desktop build's, then the browser build's in headless Chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DGLAM_WERROR=ON
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j"$(nproc)" --timeout 300)
"$root/scripts/web.sh" --test

# The fuzzers, each a short fixed number of runs over its seeds and past findings, in their own
# clang tree with the sanitizers (only the fuzz targets are built there).
fuzz_build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGLAM_SANITIZE=ON -DGLAM_FUZZ=ON -DGLAM_TESTS=OFF -DGLAM_BENCH=OFF >/dev/null
cmake --build "$fuzz_build" -j"$(nproc)" --target fuzzers
ctest --test-dir "$fuzz_build/fuzz" --output-on-failure -j"$(nproc)" -R '^Fuzz\.' --timeout 300

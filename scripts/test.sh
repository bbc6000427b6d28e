#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds from nothing if needed (warnings are errors),
# and runs every test:
# the desktop build's; the Debian package's; the whole suite again built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in its own folder; then the browser build's in headless Chromium.
# JOBS caps the parallel builds and tests (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
"$root/scripts/install-deps.sh"
build="${BUILD_DIR:-$root/build}"
# Formatting is checked first and judged last: a file out of format hides no test result.
format_ok=1
"$root/scripts/format.sh" || format_ok=0
"$root/scripts/build.sh" -DGLAM_WERROR=ON
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 300)

# The Debian package, built from a copy of the sources, checked, unpacked and played.
JOBS="$jobs" "$root/tests/package/package_test.sh"

# The sanitized suite: any report fails the test that made it. Leaks inside system libraries
# are suppressed by name in tests/sanitizers/lsan.supp; leak checking itself stays on.
asan="${ASAN_BUILD_DIR:-$build-asan}"
BUILD_DIR="$asan" BUILD_TYPE=RelWithDebInfo "$root/scripts/build.sh" \
  -DCMAKE_CXX_COMPILER=clang++ -DGLAM_SANITIZE=ON -DGLAM_BENCH=OFF
(
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cd "$asan" && ctest --output-on-failure -j"$jobs" --timeout 600
)

"$root/scripts/web.sh" --test

# The fuzzers, each a short fixed number of runs over its seeds and past findings, in their own
# clang tree with the sanitizers (only the fuzz targets are built there).
fuzz_build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGLAM_SANITIZE=ON -DGLAM_FUZZ=ON -DGLAM_TESTS=OFF -DGLAM_BENCH=OFF >/dev/null
cmake --build "$fuzz_build" -j"$jobs" --target fuzzers
ctest --test-dir "$fuzz_build/fuzz" --output-on-failure -j"$jobs" -R '^Fuzz\.' --timeout 300

if [ "$format_ok" -eq 0 ]; then
  echo "test.sh: the tests passed, but some sources do not follow .clang-format: run scripts/format.sh --apply" >&2
  exit 1
fi

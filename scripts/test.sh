#!/usr/bin/env bash
# Installs what is missing, builds from nothing if needed (warnings are errors), and runs every test:
# the desktop build's, then the browser build's in headless Chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DGLAM_WERROR=ON
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j"$(nproc)" --timeout 300)
"$root/scripts/web.sh" --test

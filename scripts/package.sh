#!/usr/bin/env bash
# Builds the desktop game's Debian package, glam-duel_<version>_<arch>.deb, into OUT_DIR:
#   scripts/package.sh [OUT_DIR]        (default: the package's build folder)
# The build is one of its own (PACKAGE_BUILD_DIR, default build-package/; no tests, Debian's
# hardening flags), installed under /usr by CPack's DEB generator, with its Depends computed by
# dpkg-shlibdeps from the libraries the program links. JOBS caps the build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${PACKAGE_BUILD_DIR:-$root/build-package}"
out="${1:-$build}"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLAM_TESTS=OFF -DGLAM_BENCH=OFF \
  -DGLAM_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
rm -rf "$build/cpack"
(cd "$build" && cpack -G DEB -B "$build/cpack" >/dev/null)
deb=$(ls "$build"/cpack/*.deb)
mkdir -p "$out"
mv "$deb" "$out/"
deb="$out/$(basename "$deb")"
echo "$deb: $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"

#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when all are present.
#   scripts/install-deps.sh [web] [browser]
# web: what the browser build needs (emscripten, Debian's source packages); browser: what the
# browser tests need (Chromium, Node.js and npm).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  clang llvm
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev ca-certificates libpcre2-dev
  fonts-dejavu-core fonts-comfortaa xvfb xauth x11-utils
  python3 python3-aiosmtpd openssl vorbis-tools
  clang-14 libclang-rt-14-dev clang-format-14
  dpkg-dev file lintian desktop-file-utils appstream strace
)
node=0
for group in "$@"; do
  case "$group" in
    web) packages+=(emscripten dpkg-dev debian-archive-keyring xz-utils tcl python3 vorbis-tools fonts-dejavu-core fonts-comfortaa
                   librsvg2-bin brotli fonttools); node=1 ;;
    browser) packages+=(chromium); node=1 ;;
    *) echo "install-deps.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node.js may come from elsewhere than Debian; only a missing command is installed from Debian.
if [ "$node" -eq 1 ]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

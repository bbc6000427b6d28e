#!/usr/bin/env bash
# Builds the game for a web browser: installs what is missing, builds the WebAssembly libraries
# from Debian's source packages once into a cached prefix, builds the game with emscripten and
# writes the page with its script, .wasm and packed assets to <build>/web/site.
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve the page on http://127.0.0.1:8080 (PORT overrides)
#   scripts/web.sh --test     build, then run the browser tests in headless Chromium
# WEB_BUILD_DIR overrides the folder (default: ${BUILD_DIR:-build}/web).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="${WEB_BUILD_DIR:-${BUILD_DIR:-$root/build}/web}"
serve=0
run_tests=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    --test) run_tests=1 ;;
    *) echo "usage: scripts/web.sh [--serve | --test]" >&2; exit 2 ;;
  esac
done

groups=(web)
[ "$run_tests" -eq 1 ] && groups+=(browser)
"$root/scripts/install-deps.sh" "${groups[@]}"

# Debian's emscripten finds its JavaScript tools where Debian's Node.js keeps modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

jobs="${WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8
deps="$web/deps"
prefix="$deps/prefix"
# Each library is built once; its stamp names the flags' version, bumped when they change.
stamp() { echo "$prefix/.built-$1-$2"; }

fetch_sources() {
  local apt="$deps/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts.d" "$deps/src"
  # deb-src lines for the archive this machine already uses, in a list of our own: the system's
  # apt lists stay as they are.
  local uris suites keyring
  uris="$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | grep -v security | head -1)"
  suites="$(sed -n 's/^Suites:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | grep -v security | head -1)"
  if [ -z "$uris" ]; then
    uris="$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' /etc/apt/sources.list 2>/dev/null || true)"
  fi
  [ -n "$uris" ] || uris="http://deb.debian.org/debian"
  [ -n "$suites" ] || suites="bookworm bookworm-updates"
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  local list="$apt/sources.list"
  : > "$list"
  for uri in $uris; do
    for suite in $suites; do echo "deb-src [signed-by=$keyring] $uri $suite main" >> "$list"; done
  done
  # Security fixes, when the machine's lists name a security archive.
  local security
  security="$(sed -n 's/^URIs:[[:space:]]*\(.*security.*\)/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)"
  if [ -n "$security" ]; then echo "deb-src [signed-by=$keyring] $security bookworm-security main" >> "$list"; fi
  local opts=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$apt/parts.d"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" -q update
  # The newest version first; where a mirror lacks its files, the one each suite names.
  local name suite ok
  for name in "$@"; do
    ok=0
    for suite in "" $suites; do
      if (cd "$deps/src" && apt-get "${opts[@]}" -q source "$name${suite:+/$suite}"); then ok=1; break; fi
      echo "source package $name${suite:+/$suite} could not be fetched; trying an older suite" >&2
    done
    [ "$ok" -eq 1 ] || { echo "source package $name could not be fetched" >&2; return 1; }
  done
}

srcdir() { find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_lib() {
  local name="$1" dir; dir="$(srcdir "$name")"; shift
  echo "== $name"
  # Built for size: the page's first download is what a player waits for.
  emcmake cmake -S "$dir" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$deps/build/$name.log" 2>&1 \
    || { tail -40 "$deps/build/$name.log"; return 1; }
  cmake --build "$deps/build/$name" -j"$jobs" --target install >>"$deps/build/$name.log" 2>&1 \
    || { tail -40 "$deps/build/$name.log"; return 1; }
}

# The game's fonts are all TrueType: FreeType is built with only the modules that read and draw
# them (its other font formats are most of its code). Its own build finds this list before the
# source's, in the build folder's include directory. The page's fonts are cut without their
# hinting programs (app/web/web.cmake), so FreeType's auto-hinter fits them either way: no
# bytecode interpreter, nor variable fonts, bitmap strikes or colour layers, which they lack. They
# are plain TrueType files with a character map: no Adobe glyph list (a table as big as the rest of
# the driver, to find characters by glyph name), compressed, Mac or incremental fonts, SVG glyphs.
build_freetype() {
  local config="$deps/build/freetype/include/freetype/config"
  rm -rf "$deps/build/freetype"
  mkdir -p "$config"
  printf 'FT_USE_MODULE( FT_Module_Class, autofit_module_class )\n' > "$config/ftmodule.h"
  printf 'FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )\n' >> "$config/ftmodule.h"
  printf 'FT_USE_MODULE( FT_Module_Class, psnames_module_class )\n' >> "$config/ftmodule.h"
  printf 'FT_USE_MODULE( FT_Module_Class, sfnt_module_class )\n' >> "$config/ftmodule.h"
  printf 'FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )\n' >> "$config/ftmodule.h"
  # Its configure step writes the options header into the build folder; they are taken out there.
  local dir; dir="$(srcdir freetype)"
  echo "== freetype"
  emcmake cmake -S "$dir" -B "$deps/build/freetype" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" \
    >"$deps/build/freetype.log" 2>&1 || { tail -40 "$deps/build/freetype.log"; return 1; }
  sed -i -E -e 's@^#define (TT_CONFIG_OPTION_(BYTECODE_INTERPRETER|SUBPIXEL_HINTING|GX_VAR_SUPPORT|BDF|EMBEDDED_BITMAPS|COLOR_LAYERS))\b.*@/* \1 left out */@' \
    -e 's@^#define (FT_CONFIG_OPTION_(ADOBE_GLYPH_LIST|USE_LZW|USE_ZLIB|MAC_FONTS|GUESSING_EMBEDDED_RFORK|INCREMENTAL|SVG))\b.*@/* \1 left out */@' \
    "$config/ftoption.h"
  grep -q 'TT_CONFIG_OPTION_BYTECODE_INTERPRETER left out' "$config/ftoption.h" \
    || { echo "FreeType's options header is not where it was: $config/ftoption.h" >&2; return 1; }
  cmake --build "$deps/build/freetype" -j"$jobs" --target install >>"$deps/build/freetype.log" 2>&1 \
    || { tail -40 "$deps/build/freetype.log"; return 1; }
}

build_sqlite() {
  local dir; dir="$(srcdir sqlite3)"
  echo "== sqlite3"
  # The amalgamation is generated by host tools (lemon, tclsh), then compiled for the browser.
  local host="$deps/build/sqlite3-host"
  # Statements the store never makes, left out of the grammar the host tools generate as well
  # as of the code (the store uses savepoints, WAL, UNION ALL, group_concat, pragma_table_info
  # and PRAGMA integrity_check, which stay).
  local omit="-DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_ALTERTABLE -DSQLITE_OMIT_ANALYZE
    -DSQLITE_OMIT_AUTOVACUUM -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_FOREIGN_KEY
    -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_REINDEX -DSQLITE_OMIT_CTE -DSQLITE_OMIT_UPSERT
    -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_GENERATED_COLUMNS -DSQLITE_OMIT_AUTOINCREMENT
    -DSQLITE_OMIT_CASE_SENSITIVE_LIKE_PRAGMA -DSQLITE_OMIT_VIEW"
  omit="$(echo $omit)"
  rm -rf "$host"
  mkdir -p "$host"
  (cd "$host" && "$dir/configure" --disable-tcl >/dev/null && make -j"$jobs" OPTS="$omit" sqlite3.c sqlite3.h >/dev/null)
  mkdir -p "$prefix/include" "$prefix/lib"
  # One thread, no extensions loaded at run time; WAL keeps its index in the heap (exclusive
  # locking), as the browser's file system has no shared memory. Built for size, without what
  # the store never calls (JSON, UTF-16, tracing, authorisers, shared cache): half the code.
  emcc -Os -c "$host/sqlite3.c" -o "$host/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0 -DSQLITE_OMIT_JSON \
    -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_UTF16 \
    -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_AUTHORIZATION \
    -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_UNTESTABLE $omit
  emar rcs "$prefix/lib/libsqlite3.a" "$host/sqlite3.o"
  cp "$host/sqlite3.h" "$dir/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$host/sqlite3.h" "$prefix/include/"
}

# name, flags' version, builder and its arguments.
libraries=(
  # SDL's own character conversion, not the C library's: that one carries the tables of every
  # East Asian encoding (a tenth of the page's code). No dummy, disk or offscreen drivers: the
  # browser has its own.
  "libsdl2 3 cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
    -DSDL_LOCALE=OFF -DSDL_MISC=ON -DSDL_LOADSO=OFF -DSDL_FILESYSTEM=ON -DSDL_ATOMIC=ON
    -DSDL_CPUINFO=ON -DSDL_TIMERS=ON -DSDL_AUDIO=ON -DSDL_VIDEO=ON -DSDL_RENDER=ON -DSDL_EVENTS=ON
    -DSDL_SYSTEM_ICONV=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF"
  "freetype 5 build_freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  "libsdl2-image 2 cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  "libsdl2-ttf 2 cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
    -DFREETYPE_INCLUDE_DIRS=$prefix/include/freetype2 -DFREETYPE_LIBRARY=$prefix/lib/libfreetype.a"
  "libsdl2-mixer 2 cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON"
  "sqlite3 3 build_sqlite"
  "pcre2 2 cmake_lib pcre2 -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF
    -DPCRE2_SUPPORT_JIT=OFF -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_LIBZ=OFF
    -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBEDIT=OFF -DPCRE2_SUPPORT_LIBREADLINE=OFF"
  "fmtlib 2 cmake_lib fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_FUZZ=OFF"
  "nlohmann-json3 2 cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON"
)

missing_sources=()
for entry in "${libraries[@]}"; do
  read -r name version _ <<<"$entry"
  if [ ! -f "$(stamp "$name" "$version")" ] && [ -z "$(srcdir "$name")" ]; then missing_sources+=("$name"); fi
done
start=$SECONDS
mkdir -p "$prefix" "$deps/build"
[ ${#missing_sources[@]} -eq 0 ] || fetch_sources "${missing_sources[@]}"
built=0
for entry in "${libraries[@]}"; do
  read -r name version builder args <<<"$(echo $entry)"
  [ -f "$(stamp "$name" "$version")" ] && continue
  rm -f "$prefix/.built-$name-"*
  # shellcheck disable=SC2086
  "$builder" $args
  touch "$(stamp "$name" "$version")"
  built=1
done
[ "$built" -eq 0 ] || echo "web libraries built in $((SECONDS - start)) s into $prefix"

echo "== game"
# Build-time tools (the sound clips) run under Node.js; emcmake's default emulator passes Node a
# flag that current versions refuse.
emcmake cmake -S "$root" -B "$web/game" -DCMAKE_BUILD_TYPE=Release -DGLAM_WEB_PREFIX="$prefix" \
  -DGLAM_TESTS=OFF -DGLAM_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
cmake --build "$web/game" -j"$jobs"

site="$web/site"
# The page with its manifest, icons and service worker, stamped with the build's version, and a
# .gz and .br copy beside each file.
python3 "$root/app/web/make_site.py" --game "$web/game/web" --source "$root/app/web" --site "$site"
bytes=$(find "$site" -maxdepth 1 -type f ! -name '*.gz' ! -name '*.br' ! -name '*.png' -printf '%p\n' \
  | while read -r f; do [ -f "$f.br" ] && wc -c <"$f.br" || wc -c <"$f"; done | awk '{ s += $1 } END { print s }')
echo "page written to $site ($bytes bytes with brotli)"

if [ "$run_tests" -eq 1 ]; then
  # The test's own folder in the build, with playwright-core at the version the lock file pins.
  tests="$web/browser-tests"
  mkdir -p "$tests"
  cp "$root/tests/web/"{package.json,package-lock.json,browser.test.mjs} "$tests/"
  if ! cmp -s "$tests/package-lock.json" "$tests/node_modules/.package-lock.json.installed" 2>/dev/null; then
    (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$tests/package-lock.json" "$tests/node_modules/.package-lock.json.installed"
  fi
  desktop="${GLAM_DESKTOP:-${BUILD_DIR:-$root/build}/glam-duel}"
  [ -x "$desktop" ] || desktop=""
  (cd "$tests" && GLAM_SITE="$site" GLAM_DESKTOP="$desktop" GLAM_FIGURES="$web/figures.json" GLAM_ASSETS="$root/assets" \
    GLAM_WEB_TOOLS="$root/app/web" node --test browser.test.mjs)
  echo "figures in $web/figures.json"
fi

echo "scripts/web.sh: done in $SECONDS s"

if [ "$serve" -eq 1 ]; then
  port="${PORT:-8080}"
  exec python3 "$root/app/web/serve.py" "$site" "$port"
fi

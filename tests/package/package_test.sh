#!/usr/bin/env bash
# The desktop game's Debian package as a player gets it. scripts/package.sh builds it from a copy of
# the sources; lintian (no errors), desktop-file-validate and appstreamcli check it; dpkg-deb -x
# unpacks it, and the unpacked program plays headless (a menu screenshot, started by name from the
# PATH, then the example match, after the unpacked tree was moved) with a fresh per-user data folder
# each time and the copy of the sources moved away, so the paths baked into the program lead
# nowhere. strace shows that it looked up nothing under the copy or this checkout and wrote only into
# its data folder and the folder its screenshots were asked into: unlike unreadable folders, that
# holds as root too.
#   tests/package/package_test.sh      (JOBS caps the build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
isPng() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }
pngSize() { od -An -tu4 --endian=big -j16 -N8 "$1" | tr -s ' '; }
check() { python3 "$here/trace_check.py" "$@"; }

# The sources as they stand, committed or not; what git ignores (build folders) stays out.
git -C "$root" rev-parse --git-dir >/dev/null 2>&1 || fail "$root is not a git checkout"
mkdir "$work/src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar --null --ignore-failed-read -T - -cf -) |
  tar -C "$work/src" -xf -
PACKAGE_BUILD_DIR="$work/src/build-package" "$work/src/scripts/package.sh" "$work/out"
debs=("$work"/out/glam-duel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "one package expected in $work/out"
deb="${debs[0]}"

echo "== lintian"
lintian --display-info --fail-on error "$deb" >"$work/lintian.out" 2>&1 || { cat "$work/lintian.out"; fail "lintian reports errors"; }
grep -v '^running with root privileges' "$work/lintian.out" || true
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libc6 fonts-comfortaa; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"

dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
echo "== desktop-file-validate, appstreamcli"
desktop-file-validate "$usr"/share/applications/*.desktop || fail "desktop entry"
# --no-net: the homepage's address is only checked where there is a network.
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml || fail "AppStream metadata"
appstreamcli validate-tree --no-net "$work/root" || fail "AppStream tree"
[ -x "$usr/games/glam-duel" ] || fail "no usr/games/glam-duel"
[ -s "$usr/share/man/man6/glam-duel.6.gz" ] || fail "no manual page"
[ -f "$usr/share/doc/glam-duel/copyright" ] || fail "no copyright file"
[ -f "$usr/share/icons/hicolor/scalable/apps/glam-duel.svg" ] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256 512; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/glam-duel.png"
  isPng "$icon" && [ "$(pngSize "$icon")" = " $size $size" ] || fail "icon $icon"
done
data="$usr/share/glam-duel"
[ "$(ls "$data" | tr '\n' ' ')" = "art audio rasters settings.ini text " ] || fail "share/glam-duel holds $(ls "$data")"
[ -z "$(find "$work/root" -name '*.wav')" ] || fail "the package carries WAV clips"
[ -n "$(find "$data/rasters" -name '*.qoi')" ] && [ -n "$(find "$data/audio" -name '*.ogg')" ] || fail "no rasters or clips"

# From here on the baked source and build paths of the program do not exist.
mv "$work/src" "$work/moved-src"
cp "$root/scripts/examples/full-match.txt" "$work/full-match.txt"
trace=(strace -f -y -qq -s 4096 -e trace=%file)
# A player's environment: the program's folder on the PATH, a home and per-user data folder of its own.
player() {
  local bin="$1" name="$2"
  shift 2
  mkdir -p "$work/home-$name" "$work/xdg-$name" "$work/shots-$name"
  (cd "$work/shots-$name" && env -i PATH="$bin:/usr/bin:/bin" HOME="$work/home-$name" XDG_DATA_HOME="$work/xdg-$name" \
    SDL_AUDIODRIVER=dummy "${trace[@]}" -o "$work/$name.trace" "$@" >"$work/$name.out" 2>&1)
}
# The checker itself must see a read of the checkout and a write outside the data folder.
"${trace[@]}" -o "$work/probe.trace" sh -c "cat '$root/README.md' >'$work/outside'" || fail "strace does not run"
if check "$work/probe.trace" "$work" --forbid "$root" --write-only-under "$work/xdg-probe" 2>/dev/null; then
  fail "the trace check missed a forbidden read and write"
fi

echo "== the menu, started by name"
player "$usr/games" menu glam-duel --headless --seconds 1 --screenshot menu.png || { cat "$work/menu.out"; fail "menu run"; }
shot="$work/shots-menu/menu.png"
isPng "$shot" && [ "$(pngSize "$shot")" = " 1080 1920" ] || fail "no menu screenshot"
menuData="$work/xdg-menu/glam-duel/glam-duel"
[ -f "$menuData/glam-duel.log" ] && [ -f "$menuData/preferences.sqlite" ] || fail "no log or store in $menuData"
grep -qiE '\[(error|warning)\]' "$menuData/glam-duel.log" && { cat "$menuData/glam-duel.log"; fail "the menu run logged a fault"; }
check "$work/menu.trace" "$work/shots-menu" --forbid "$work/src" "$root" \
  --write-only-under "$work/xdg-menu/glam-duel" "$work/shots-menu" || fail "the menu run reached outside its folders"

echo "== the whole match, the unpacked tree moved"
mv "$work/root" "$work/moved-root"
usr="$work/moved-root/usr"
player "$usr/games" match "$usr/games/glam-duel" --headless --seed 12 --script "$work/full-match.txt" ||
  { tail -20 "$work/match.out"; fail "the match script exited with a fault"; }
expected=$(grep -c '^screenshot ' "$work/full-match.txt")
[ "$(ls "$work/shots-match"/*.png | wc -l)" -eq "$expected" ] || fail "$expected screenshots expected"
matchData="$work/xdg-match/glam-duel/glam-duel"
grep -qE 'rewardGems\.\.\.(40|20)$' "$matchData/glam-duel.log" || fail "no reward in the log"
ls "$matchData" | grep -qE '^GlamDuel_[0-9]+\.png$' || fail "no result card in the data folder"
[ -n "$(find "$matchData/rasters" -name '*.qoi')" ] || fail "no rasters kept in the data folder"
check "$work/match.trace" "$work/shots-match" --forbid "$work/src" "$root" \
  --write-only-under "$work/xdg-match/glam-duel" "$work/shots-match" || fail "the match reached outside its folders"

echo "== the program alone, without its data"
mkdir -p "$work/lone/games"
cp "$usr/games/glam-duel" "$work/lone/games/"
if player "$work/lone/games" lone glam-duel --headless --seconds 0.5; then fail "the program ran without its data"; fi
grep -q "no game data: $work/lone/share/glam-duel is missing" "$work/lone.out" || { cat "$work/lone.out"; fail "no line naming the missing data"; }
[ -z "$(ls -A "$work/xdg-lone")" ] || fail "a start without data made a data folder"
check "$work/lone.trace" "$work/shots-lone" --forbid "$work/src" "$root" --write-only-under "$work/xdg-lone/glam-duel" ||
  fail "the program without its data reached outside its folders"

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "package: all passed"

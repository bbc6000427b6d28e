#!/usr/bin/env bash
# A window's launch to its first frame, as a whole process, beside the smallest SDL program that
# opens a window with a renderer and presents one cleared frame (bench/min_window.c): each is run
# in turn RUNS times on two cores, and the medians and their ratio are printed.
#   bench/window_first_frame.sh [GAME]     (default build-release/glam-duel; RUNS=15, CPUS=0,1)
# FRESH=1 times a player's first launch: each run of the game starts on a data folder of its own.
# Without a display it starts Xvfb for itself.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build-release/glam-duel}"
runs="${RUNS:-15}"
cpus="${CPUS:-0,1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -O2 "$root/bench/min_window.c" $(pkg-config --cflags --libs sdl2) -o "$work/min_window"
echo quit > "$work/quit.txt"
mkdir -p "$work/data"
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env RUNS="$runs" CPUS="$cpus" FRESH="${FRESH:-}" "$0" "$game"
fi
# Wall milliseconds of one run of the command.
wall() {
  local t0 t1
  t0=$(date +%s%N)
  taskset -c "$cpus" "$@" >/dev/null 2>&1 || true
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# A first run of each warms the file cache and the shader cache, as a player's second launch.
wall "$game" --data-dir "$work/data" --script "$work/quit.txt" >/dev/null
wall "$work/min_window" >/dev/null
: > "$work/game.txt"
: > "$work/min.txt"
for ((i = 0; i < runs; i++)); do
  data="$work/data"
  [[ -n "${FRESH:-}" ]] && data="$work/fresh-$i"
  wall "$game" --data-dir "$data" --script "$work/quit.txt" >> "$work/game.txt"
  wall "$work/min_window" >> "$work/min.txt"
done
g=$(median < "$work/game.txt")
m=$(median < "$work/min.txt")
awk -v g="$g" -v m="$m" -v n="$runs" -v f="${FRESH:+ (first launch)}" 'BEGIN{printf "window launch to first frame%s, median of %d: game %.1f ms, minimal program %.1f ms, ratio %.2f\n", f, n, g/1000, m/1000, g/m}'

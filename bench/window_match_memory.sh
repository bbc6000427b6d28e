#!/usr/bin/env bash
# A whole match in a window, as a player plays it (scripts/examples/full-match.txt with --seed 12,
# without its screenshots, which draw every frame again at the design size), beside the smallest
# SDL program that presents one frame (bench/min_window.c): the peak memory of each, in turn, RUNS
# times on two cores, and the medians and their difference.
#   bench/window_match_memory.sh [GAME]     (default build-release/glam-duel; RUNS=3, CPUS=0,1)
# Without a display it starts Xvfb for itself.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build-release/glam-duel}"
runs="${RUNS:-3}"
cpus="${CPUS:-0,1}"
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env RUNS="$runs" CPUS="$cpus" "$0" "$game"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -O2 "$root/bench/min_window.c" $(pkg-config --cflags --libs sdl2) -o "$work/min_window"
grep -v '^screenshot' "$root/scripts/examples/full-match.txt" > "$work/match.txt"
# Peak resident memory of one run, in KiB.
peak() {
  /usr/bin/time -f %M -o "$work/peak" taskset -c "$cpus" "$@" >/dev/null 2>&1 || true
  tail -1 "$work/peak"
}
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
: > "$work/game.txt"
: > "$work/min.txt"
for ((i = 0; i < runs; i++)); do
  peak "$game" --data-dir "$work/data-$i" --seed 12 --script "$work/match.txt" >> "$work/game.txt"
  peak "$work/min_window" >> "$work/min.txt"
done
g=$(median < "$work/game.txt")
m=$(median < "$work/min.txt")
awk -v g="$g" -v m="$m" -v n="$runs" 'BEGIN{printf "whole match in a window, median of %d: game %.1f MiB, minimal program %.1f MiB, difference %.1f MiB\n", n, g/1024, m/1024, (g-m)/1024}'

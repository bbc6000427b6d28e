#!/usr/bin/env bash
# Long frames in a frame log (--frame-log), screen by screen: how many frames took longer than
# 16.7 ms from the one before (and longer than 20 and 33.4 ms), and of those how many
# had 5 ms or more of the game's own main-thread work (logic and drawing CPU); the rest waited
# (in a window: on the graphics driver, whose threads do not count in the main thread's CPU time).
#   bench/long_frames.sh FRAMES.tsv
# SKIP_OVER=MS leaves out frames whose drawing took longer than MS (a script's screenshots, drawn
# again at design size in a window).
set -euo pipefail
[[ $# -eq 1 && -r "$1" ]] || { echo "usage: $0 FRAMES.tsv" >&2; exit 2; }
awk -F'\t' -v skip="${SKIP_OVER:-0}" '
  NR == 1 { next }
  {
    t = $3 + 0
    if (NR > 2 && !(skip > 0 && $6 + 0 > skip)) {
      s = $2
      if (!(s in frames)) order[++screens] = s
      frames[s]++
      dt = t - last
      if (dt > 16.7) {
        over[s]++
        if ($5 + $7 >= 5) ours[s]++
        wait[s] += $6 - $7
      }
      if (dt > 20) over20[s]++
      if (dt > 33.4) over33[s]++
    }
    last = t
  }
  END {
    printf "%-14s %7s %7s %7s %7s %13s %17s\n", "screen", "frames", ">16.7", ">20", ">33.4", "ours(>=5ms)", "drawing wait(ms)"
    for (i = 1; i <= screens; i++) {
      s = order[i]
      printf "%-14s %7d %7d %7d %7d %13d %17.1f\n", s, frames[s], over[s], over20[s], over33[s], ours[s],
             over[s] ? wait[s] / over[s] : 0
    }
  }' "$1"

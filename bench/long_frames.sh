#!/usr/bin/env bash
# Long frames in a frame log (--frame-log), screen by screen: how many frames took longer than
# 16.7 ms from the one before (and longer than 20 and 33.4 ms), and how each of those is split:
#   ours    5 ms or more of the game's own main-thread CPU (logic and drawing, the present left out)
#   driver  less of its own, but its work and present took longer than a frame: it waited on the
#           graphics driver (in a window the present finishes the frame on the driver's threads,
#           which do not count in the main thread's CPU time)
#   pacing  its work and present fitted in a frame, yet it came late (the loop's sleep, the present
#           waiting for the display, the processor taken by others)
# The last columns are the long frames' mean own CPU, present wall time and frame time.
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
        # Logs written before the present was timed have no such columns: it counts as nothing.
        presentWall = NF >= 12 ? $11 + 0 : 0
        presentCpu = NF >= 12 ? $12 + 0 : 0
        own = $5 + $7 - presentCpu
        busy = $4 + $6
        if (own >= 5) ours[s]++
        else if (busy > 16.7) driver[s]++
        else pacing[s]++
        ownSum[s] += own
        presentSum[s] += presentWall
        dtSum[s] += dt
      }
      if (dt > 20) over20[s]++
      if (dt > 33.4) over33[s]++
    }
    last = t
  }
  END {
    printf "%-14s %6s %6s %5s %6s %5s %6s %6s %8s %8s %8s\n", "screen", "frames", ">16.7", ">20", ">33.4",
           "ours", "driver", "pacing", "own(ms)", "pres(ms)", "dt(ms)"
    for (i = 1; i <= screens; i++) {
      s = order[i]
      n = over[s] ? over[s] : 1
      printf "%-14s %6d %6d %5d %6d %5d %6d %6d %8.1f %8.1f %8.1f\n", s, frames[s], over[s], over20[s], over33[s],
             ours[s], driver[s], pacing[s], ownSum[s] / n, presentSum[s] / n, dtSum[s] / n
    }
  }' "$1"

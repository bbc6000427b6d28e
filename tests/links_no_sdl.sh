#!/usr/bin/env bash
# Fails when any given binary needs an SDL library or holds an SDL symbol.
set -euo pipefail
status=0
for bin in "$@"; do
  if readelf -d "$bin" | grep -qi 'NEEDED.*sdl'; then
    echo "$bin needs an SDL library:"; readelf -d "$bin" | grep -i 'NEEDED.*sdl'; status=1
  fi
  if nm -C "$bin" 2>/dev/null | grep -q ' U SDL_'; then
    echo "$bin calls into SDL:"; nm -C "$bin" | grep ' U SDL_' | head -5; status=1
  fi
done
exit $status

#!/usr/bin/env bash
# Plays scripts/examples/full-match.txt with the real binary, headless, and checks what a whole
# match leaves behind: every screenshot, the photo and the shared result card in the data folder,
# the reward and the won level in the store, and both surviving a second launch.
set -u
game="$1"
script="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/data/glam-duel.log" ] && tail -20 "$dir/data/glam-duel.log"; exit 1; }
isPng() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }
pref() { sqlite3 "$dir/data/preferences.sqlite" "SELECT value FROM preferences WHERE key = '$1'"; }

mkdir -p "$dir/shots"
(cd "$dir/shots" && "$game" --headless --seed 12 --script "$script" --data-dir "$dir/data" >"$dir/out" 2>&1) ||
  fail "the full match script exited $? ($(grep -m1 'script line' "$dir/out"))"

expected=$(grep -c '^screenshot ' "$script")
[ "$(ls "$dir/shots"/*.png | wc -l)" -eq "$expected" ] || fail "$expected screenshots expected"
for shot in "$dir/shots"/*.png; do
  isPng "$shot" || fail "$shot is not a PNG"
  size=$(od -An -tu4 --endian=big -j16 -N8 "$shot" | tr -s ' ')
  [ "$size" = " 1080 1920" ] || fail "$shot is$size"
done

log="$dir/data/glam-duel.log"
reward=$(grep -o 'rewardGems\.\.\.[0-9]*' "$log" | cut -c14-)
# With seed 12 the player wins; should a change in the draws before the screen turn it into a loss,
# the store must still match the result (and the example wants a new seed to tell its story).
case "$reward" in
  40) levels=1 ;;
  20) levels=""; echo "note: the seeded match was lost; scripts/examples/full-match.txt wants a new seed" ;;
  *) fail "the reward line reads '$reward'" ;;
esac
[ "$(pref TOTAL_GEMS)" = "$reward" ] || fail "TOTAL_GEMS is '$(pref TOTAL_GEMS)', the reward $reward"
[ "$(pref UNLOCK_LEVELS)" = "$levels" ] || fail "UNLOCK_LEVELS is '$(pref UNLOCK_LEVELS)'"

photos=$(ls "$dir/data" | grep -cE '^[0-9]{18}\.png$')
[ "$photos" -eq 1 ] || fail "one photo named by its ticks expected, found $photos"
card=$(ls "$dir/data" | grep -E '^GlamDuel_[0-9]{18}\.png$')
[ -n "$card" ] && isPng "$dir/data/$card" || fail "no result card"
grep -q "shared .*$card" "$log" || fail "the card was not handed to the platform's share"

# A second launch finds both kept.
"$game" --headless --seconds 0.5 --data-dir "$dir/data" >/dev/null 2>&1 || fail "second launch"
[ "$(sqlite3 "$dir/data/preferences.sqlite" 'PRAGMA integrity_check')" = ok ] || fail "store integrity"
[ "$(pref TOTAL_GEMS)" = "$reward" ] && [ "$(pref UNLOCK_LEVELS)" = "$levels" ] || fail "the reward did not survive a restart"
echo "full match: all passed"

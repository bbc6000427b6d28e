#!/usr/bin/env bash
# Runs the real binary as a player's shell would: exit statuses, the store it leaves, a screenshot.
set -u
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --seconds 5 --data-dir "$dir/data" >/dev/null 2>&1 || fail "headless run exited $?"
[ "$(sqlite3 "$dir/data/preferences.sqlite" 'PRAGMA integrity_check')" = ok ] || fail "store integrity"
[ -f "$dir/data/glam-duel.log" ] || fail "no log file"

# The support mail's library (and the two dozen it pulls in) is loaded on the first send, not at every launch.
if ldd "$game" | grep -q libcurl; then fail "the game loads libcurl at launch"; fi

"$game" --seconds x >/dev/null 2>"$dir/err"; [ $? -eq 2 ] || fail "bad argument should exit 2"
[ "$(wc -l <"$dir/err")" -eq 1 ] || fail "bad argument should print one line"

"$game" --headless --seconds 1 --screenshot "$dir/menu.png" --data-dir "$dir/data" >/dev/null 2>&1 || fail "screenshot run"
[ "$(head -c 8 "$dir/menu.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "not a PNG"
size=$(od -An -tu4 --endian=big -j16 -N8 "$dir/menu.png" | tr -s ' ')
[ "$size" = " 1080 1920" ] || fail "screenshot is$size, not 1080 1920"

# A new player's first menu frame is drawn from the rasters made at build time: nothing is rasterised.
"$game" --headless --seconds 0 --seed 1 --screenshot "$dir/first.png" --data-dir "$dir/fresh" >/dev/null 2>&1 || fail "first-frame run"
[ -z "$(ls -A "$dir/fresh/rasters" 2>/dev/null)" ] || fail "the first menu frame rasterised $(ls "$dir/fresh/rasters" | wc -l) picture(s)"
# So is the desktop window's at its default size: drawn at that size, headless, exactly as it shows.
"$game" --headless --size 540x960 --seconds 0 --seed 1 --screenshot "$dir/window.png" --data-dir "$dir/fresh-window" >/dev/null 2>&1 ||
  fail "window-size first-frame run"
size=$(od -An -tu4 --endian=big -j16 -N8 "$dir/window.png" | tr -s ' ')
[ "$size" = " 540 960" ] || fail "a --size 540x960 screenshot is$size"
[ -z "$(ls -A "$dir/fresh-window/rasters" 2>/dev/null)" ] ||
  fail "the first menu frame at 540 x 960 rasterised $(ls "$dir/fresh-window/rasters" | wc -l) picture(s)"

# The frame-time log: a header, then one line a frame naming its scene with its timings; the
# present is part of the drawing, so neither of its times exceeds the drawing's.
"$game" --headless --seconds 0.5 --data-dir "$dir/data" --frame-log "$dir/frames.tsv" >/dev/null 2>&1 || fail "frame log run"
[ "$(head -1 "$dir/frames.tsv" | cut -f1-3)" = "$(printf 'frame\tscene\tsince_launch_ms')" ] || fail "frame log header"
[ "$(head -1 "$dir/frames.tsv" | cut -f11-12)" = "$(printf 'present_wall_ms\tpresent_cpu_ms')" ] || fail "frame log present columns"
[ "$(awk -F'\t' 'NR > 1 && NF == 12 && $2 == "MainScene"' "$dir/frames.tsv" | wc -l)" -ge 25 ] || fail "frame log lines"
awk -F'\t' 'NR > 1 && ($11 > $6 + 0.01 || $12 > $7 + 0.01 || $11 < 0) { bad = 1 } END { exit bad }' "$dir/frames.tsv" ||
  fail "a frame's present took longer than its drawing"
# Timing frames means drawing them, headless too: a run that quits at once logs one drawn frame
# (clearing and filling a 1080 x 1920 canvas takes well over a tenth of a millisecond; not drawing, nothing).
printf 'quit\n' >"$dir/quit.txt"
"$game" --headless --script "$dir/quit.txt" --data-dir "$dir/data" --frame-log "$dir/first.tsv" >/dev/null 2>&1 || fail "quit-at-once frame log run"
[ "$(awk -F'\t' 'NR > 1' "$dir/first.tsv" | wc -l)" -eq 1 ] || fail "a run that quits at once should log one frame"
awk -F'\t' 'NR == 2 { exit !($6 > 0.1) }' "$dir/first.tsv" || fail "a headless frame-log run did not draw (draw $(awk -F'\t' 'NR == 2 { print $6 }' "$dir/first.tsv") ms)"
"$game" --headless --seconds 0.1 --data-dir "$dir/data" --frame-log "$dir/folder-missing/x/f.tsv" >/dev/null 2>"$dir/err"
[ $? -eq 2 ] || fail "an unwritable frame log should exit 2"

# Without --seed each launch draws afresh and logs its seed; with it the seed is the one given.
seedOf() { grep -o 'random seed [0-9]*' "$1/glam-duel.log" | tail -1 | cut -d' ' -f3; }
"$game" --headless --seconds 0.1 --data-dir "$dir/s1" >/dev/null 2>&1 || fail "seed run 1"
"$game" --headless --seconds 0.1 --data-dir "$dir/s2" >/dev/null 2>&1 || fail "seed run 2"
[ -n "$(seedOf "$dir/s1")" ] || fail "the log does not name the seed"
[ "$(seedOf "$dir/s1")" != "$(seedOf "$dir/s2")" ] || fail "two launches used the same seed"
"$game" --headless --seconds 0.1 --seed 42 --data-dir "$dir/s3" >/dev/null 2>&1 || fail "seeded run"
[ "$(seedOf "$dir/s3")" = 42 ] || fail "--seed 42 logged $(seedOf "$dir/s3")"

# Inputs that cannot be used: one line, status 2, and no endless read or wait.
mkdir -p "$dir/folder"
printf 'wait 1e400\n' >"$dir/huge.txt"
printf 'wait inf\n' >"$dir/inf.txt"
for args in "--script $dir/folder" "--script /dev/zero" "--script $dir/huge.txt" "--script $dir/inf.txt" \
            "--settings $dir/folder" "--settings /dev/zero"; do
  # shellcheck disable=SC2086
  timeout 20 "$game" --headless --seconds 1 --data-dir "$dir/data" $args >/dev/null 2>"$dir/err"; status=$?
  [ $status -eq 2 ] || fail "$args should exit 2, not $status"
  [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "$args should print one line: $(cat "$dir/err")"
done
# A pipe named as an input is refused like a folder, at once: nothing ever writes to it.
mkfifo "$dir/pipe"
ln -s "$dir/pipe" "$dir/link-to-pipe"
for args in "--script $dir/pipe" "--settings $dir/pipe" "--script $dir/link-to-pipe"; do
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  timeout 20 "$game" --headless --seconds 1 --data-dir "$dir/data" $args >/dev/null 2>"$dir/err"; status=$?
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  [ $status -eq 2 ] || fail "$args should exit 2, not $status"
  [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "$args should print one line: $(cat "$dir/err")"
  grep -q "not a regular file" "$dir/err" || fail "$args: the line should say it is not a regular file: $(cat "$dir/err")"
  [ $took -lt 1000 ] || fail "$args took $took ms to be refused"
done
# A pipe as the font: the default font draws the frame, and the game neither waits nor fails.
printf 'font = %s\nfont_display = %s\n' "$dir/pipe" "$dir/pipe" >"$dir/pipe-font.ini"
start=$(date +%s%N)
timeout 20 "$game" --headless --seconds 0 --settings "$dir/pipe-font.ini" --screenshot "$dir/pipe-font.png" \
  --data-dir "$dir/pipe-font" >/dev/null 2>&1; status=$?
took=$(( ($(date +%s%N) - start) / 1000000 ))
[ $status -eq 0 ] || fail "a pipe as the font: exit $status"
grep -q "font \"$dir/pipe\" could not be opened ($dir/pipe is not a regular file" "$dir/pipe-font/glam-duel.log" ||
  fail "a pipe as the font: no line saying so"
[ -f "$dir/pipe-font.png" ] || fail "a pipe as the font: no frame drawn"
[ $took -lt 5000 ] || fail "a pipe as the font held the start for $took ms"
printf '\xef\xbb\xbfwait 0.1\nquit\n' >"$dir/bom.txt"
"$game" --headless --script "$dir/bom.txt" --data-dir "$dir/data" >/dev/null 2>&1 || fail "a script with a byte-order mark exited $?"

printf 'wait 0.2\nclick Canvas/NoSuchButton\n' >"$dir/bad.txt"
"$game" --headless --script "$dir/bad.txt" --data-dir "$dir/data" >/dev/null 2>"$dir/err"; [ $? -eq 1 ] || fail "failed script should exit 1"
grep -q "line 2" "$dir/err" || fail "failed script should name its line"

printf 'wait 0.3\nclick Canvas/StartButton\nwait 8.5\nclick Canvas/NewMatch/Window/Start_Button\nexpect-scene VSScene\nquit\n' >"$dir/match.txt"
"$game" --headless --seed 7 --script "$dir/match.txt" --data-dir "$dir/data" >/dev/null 2>&1 || fail "match script exited $?"
echo "end to end: all passed"

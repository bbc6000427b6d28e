#!/usr/bin/env bash
# The support screen as a whole process, with 0, 1,000 and 10,000 stored exchanges: the game opens
# it headless, the chat is dragged up through its history, and each run reports its peak memory
# (what Google Benchmark cannot see), the first support frame's logic and drawing, and the median
# frame while the chat moves. Medians of RUNS runs (default 5).
#   bench/support_chat.sh build-release/glam-duel            # headless, as measured on two cores:
#   taskset -c 0,1 bench/support_chat.sh build-release/glam-duel
#   WINDOW=1 xvfb-run -a bench/support_chat.sh build-release/glam-duel   # in a window
set -euo pipefail
game="${1:?usage: support_chat.sh GAME_BINARY}"
runs="${RUNS:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A store as the game writes it: messages of 3 to 40 words, two of the automatic answers.
fill() {
  python3 - "$1" "$2" <<'EOF'
import os, random, sqlite3, sys
path, n = sys.argv[1], int(sys.argv[2])
os.makedirs(os.path.dirname(path), exist_ok=True)
db = sqlite3.connect(path)
db.execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")
db.execute("PRAGMA user_version=1")
answers = ["Thank you for writing to us! Our support team will read your message and answer by e-mail soon.",
           "Thanks for your message! We usually reply within two working days."]
words = "my gems vanished after the match and the dress I bought is locked again please help shoes".split()
rnd = random.Random(1)
rows = [("chat_number", n)]
for i in range(1, n + 1):
    rows.append((f"user_messages_{i}", f"#{i} " + " ".join(rnd.choice(words) for _ in range(rnd.randint(3, 40)))))
    rows.append((f"company_messages_{i}", answers[i % 2]))
db.executemany("INSERT OR REPLACE INTO preferences VALUES (?, ?)", rows)
db.commit()
EOF
}

{
  echo "wait 1"
  for _ in $(seq 1 40); do echo "drag Canvas/ChatCard/ChatView 0 -500"; echo "wait 0.1"; done
  echo "quit"
} > "$work/scroll.txt"

mode=(--headless)
[[ "${WINDOW:-0}" == 1 ]] && mode=()

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

printf '%-10s %14s %16s %16s %18s\n' exchanges peak_MiB open_logic_ms open_draw_ms scroll_frame_ms
for n in 0 1000 10000; do
  data="$work/data-$n"
  fill "$data/preferences.sqlite" "$n"
  # A first run keeps the screen's rasters in the data folder, as any launch after the first finds them.
  "$game" "${mode[@]}" --scene SupportScene --seconds 1 --data-dir "$data" >/dev/null 2>&1
  : > "$work/peak" ; : > "$work/logic" ; : > "$work/draw" ; : > "$work/frame"
  for _ in $(seq 1 "$runs"); do
    /usr/bin/time -f "%M" -o "$work/time" "$game" "${mode[@]}" --scene SupportScene --script "$work/scroll.txt" \
      --data-dir "$data" --frame-log "$work/frames.tsv" >/dev/null 2>&1
    awk '{printf "%.1f\n", $1 / 1024}' "$work/time" >> "$work/peak"
    # Columns: frame scene since_launch logic_wall logic_cpu draw_wall draw_cpu process_cpu rss peak
    awk -F'\t' '$2 == "SupportScene" {print $5 > "/dev/stderr"; print $7; exit}' "$work/frames.tsv" \
      >> "$work/draw" 2>> "$work/logic"
    # Main-thread CPU (logic and drawing) of the frames after the first second, while the chat moves.
    awk -F'\t' '$2 == "SupportScene" {if (++n > 60) print $5 + $7}' "$work/frames.tsv" | median >> "$work/frame"
  done
  printf '%-10s %14s %16s %16s %18s\n' "$n" "$(median < "$work/peak")" "$(median < "$work/logic")" \
    "$(median < "$work/draw")" "$(median < "$work/frame")"
done

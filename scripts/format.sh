#!/usr/bin/env bash
# Checks that the C and C++ sources follow .clang-format, or formats them in place.
#   scripts/format.sh [FILE...]            check (all sources by default); fails naming each file off
#   scripts/format.sh --apply [FILE...]    format them in place
# clang-format 14 exactly: other versions lay some lines out differently.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
apply=0
if [ "${1:-}" = --apply ]; then apply=1; shift; fi
case "${1:-}" in -*) echo "usage: scripts/format.sh [--apply] [FILE...]" >&2; exit 2 ;; esac
format=clang-format-14
command -v "$format" >/dev/null || { echo "format: $format is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }

if [ $# -gt 0 ]; then
  files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.c')
else
  mapfile -t files < <(find engine game app tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
fi
[ ${#files[@]} -gt 0 ] || exit 0

if [ "$apply" -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" "$format" --style=file -i
  exit 0
fi

# One line per file that differs: lines added, lines removed, path.
report="$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" sh -c '
  "$0" --style=file "$1" | diff -- "$1" - | awk -v f="$1" "/^>/ {a++} /^</ {r++} END {if (a + r) print a + 0, r + 0, f}"
' "$format" | sort -k3)"
if [ -z "$report" ]; then
  echo "format: all ${#files[@]} files follow .clang-format"
  exit 0
fi
echo "format: these files do not follow .clang-format (lines the format would add / remove):"
awk '{printf "  %s (+%d -%d)\n", $3, $1, $2}' <<<"$report"
awk -v n="${#files[@]}" '{f++; a += $1; r += $2} END {printf "format: %d of %d files off (+%d -%d lines)\n", f, n, a, r}' <<<"$report"
echo "format: scripts/format.sh --apply formats them"
exit 1

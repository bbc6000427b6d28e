#!/usr/bin/env bash
# Fails when a source includes a path with `..` in it: such a path is looked up from the including
# file's own folder (or through a linked folder to its real parent), past the include roots.
#   no_climbing_includes.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if found="$(grep -rnE --include='*.cpp' --include='*.h' --include='*.c' \
            '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*\.\.[/\\]' engine game app tests bench fuzz)"; then
  echo "FAIL: includes that climb out of their folder (spell them from the top folder):"
  echo "$found"
  exit 1
fi
echo "no include climbs out of its folder"

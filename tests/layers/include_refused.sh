#!/usr/bin/env bash
# Passes only when a layer's file fails to compile because it cannot find a header it must not
# see: the header exists, the same file without that include builds, and the compiler's first
# error is that it cannot find that header.
#   include_refused.sh BUILD_DIR PROBE HEADER HEADER_FILE
set -uo pipefail
build="$1" probe="$2" header="$3" file="$4"
if [ ! -f "$file" ]; then
  echo "FAIL: $header is not at $file, so a failure to find it would prove nothing"; exit 1
fi
if ! out="$(cmake --build "$build" --target "${probe}_control" 2>&1)"; then
  echo "FAIL: the file does not build even without including $header:"; echo "$out"; exit 1
fi
if out="$(cmake --build "$build" --target "${probe}_probe" 2>&1)"; then
  echo "FAIL: a file of this layer compiled with $header included: the layer sees it"; exit 1
fi
first="$(grep -m1 -F 'error:' <<<"$out")"
case "$first" in
  *"$header: No such file or directory"* | *"'$header' file not found"*)
    echo "refused as it should be: $first" ;;
  *)
    echo "FAIL: the file failed to compile, but not because $header was out of sight:"; echo "$out"; exit 1 ;;
esac

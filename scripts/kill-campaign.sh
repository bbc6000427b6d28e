#!/usr/bin/env bash
# Plays the real game headless (support chat sends to a mail server on 127.0.0.1, a match with a
# video unlock, the judging's reward, a gem purchase) and kills it with SIGKILL at a random moment,
# N times (default 1000) over one data folder; after each kill SQLite checks the store: integrity,
# every write the game reported done present, no multi-write half-done. Then the bad environments.
#   scripts/kill-campaign.sh [N]          KILL_SEED fixes the kill moments; KILL_WORK keeps the folder
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-1000}"
build="${BUILD_DIR:-$root/build}"
if [ -z "${KILL_NO_BUILD:-}" ]; then
  "$root/scripts/install-deps.sh"
  "$root/scripts/build.sh" >/dev/null
fi
work="${KILL_WORK:-$(mktemp -d)}"
[ -n "${KILL_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/tests/fixtures/kill_campaign.py" "$rounds" --game "$build/glam-duel" --work "$work/campaign" \
  ${KILL_SEED:+--seed "$KILL_SEED"}
/usr/bin/python3 "$root/tests/fixtures/bad_environments.py" --game "$build/glam-duel" --work "$work/bad-environments"

#!/usr/bin/env bash
# Finds new level replays for the levels whose stored one no longer clears (tools/autoplay
# --stale), several levels at once, then stores the state hashes of the replays that changed.
# The boss levels (10, 20, ... 100) are left out unless BOSSES=1: a search that only presses on to
# the right does not yet beat a boss.
#   scripts/replays.sh [BUILD_DIR] [JOBS] [FIRST-LAST]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
jobs=${2:-4}
range=${3:-1-100}
first=${range%-*}
last=${range#*-}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
seq "$first" "$last" | { if [ "${BOSSES:-0}" = 1 ]; then cat; else awk '$1 % 10 != 0'; fi; } | xargs -P "$jobs" -I{} "$build/tools/autoplay" --stale --level {} --data "$here/content" >> "$log" || true
sort -n -k2 "$log" | grep -v '^autoplay: ' || true
"$here/scripts/rehash-replays.sh" "$build"
if grep -q 'NOT cleared' "$log"; then
  echo "replays: some levels have no replay that clears them (above)"
  exit 1
fi

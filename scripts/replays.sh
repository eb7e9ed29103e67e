#!/usr/bin/env bash
# Finds new level replays for the levels whose stored one no longer clears (tools/autoplay
# --stale), several levels at once, then stores the state hashes of the replays that changed.
# Where a level has a bonus area the search goes through it first, and falls back on the finish
# alone when it finds no way (tools/autoplay --goal).
# In a boss level the search ranks branches by the boss's hit points first and, at the boss, by how
# near they are to a stomp (tools/autoplay/ranking.h), so it fights the boss in its arena; a boss
# level whose search fails says so like any other.
# A replay found is settled (its input changes moved to the middle of the frames they may come at)
# and given its figures: effort, timing window and random clears. FORCE=1 searches every level
# again, even where its replay still clears (after a change to the search itself); where it finds
# no way, the stored replay is kept if it still clears.
#   [FORCE=1] scripts/replays.sh [BUILD_DIR] [JOBS] [FIRST-LAST]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
jobs=${2:-4}
range=${3:-1-100}
data=$here/content
stale=--stale
[ "${FORCE:-0}" = 1 ] && stale=--fresh
first=${range%-*}
last=${range#*-}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# JOBS levels at once, each playing one branch at a time: JOBS processes busy in all.
# Searched afresh, levels 56-100 take the replay of the file they play again where it clears them,
# so those files' own levels go first.
play() {
  # shellcheck disable=SC2086
  seq "$1" "$2" | JOBS=1 xargs -P "$jobs" -I{} "$build/tools/autoplay" $stale --level {} --data "$data" >> "$log" || true
}
if [ "$stale" = --fresh ] && [ "$first" -le 55 ] && [ "$last" -gt 55 ]; then
  play "$first" 55
  play 56 "$last"
else
  play "$first" "$last"
fi
sort -n -k2 "$log" | grep -v '^autoplay: ' || true
"$here/scripts/rehash-replays.sh" "$build"
if grep -q 'NOT cleared' "$log"; then
  echo "replays: some levels have no replay that clears them (above)"
  exit 1
fi

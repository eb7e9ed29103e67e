#!/usr/bin/env bash
# Rewrites the stored state hashes of the replays after a change that is meant to alter play:
# every replay with a "# run:" line is run headless with --hash-trace, and its "# hash" lines are
# replaced by the new per-second hashes and the run's hash. Prints which files changed.
#   scripts/rehash-replays.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
app="$build/app/brickbound"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for f in "$here"/content/Replays/*.txt "$here"/tests/fixtures/player/*.txt; do
  [ -f "$f" ] || continue
  run=$(sed -n 's/^# run: //p' "$f" | head -n 1)
  [ -n "$run" ] || continue
  # shellcheck disable=SC2086
  state=$("$app" --headless --data "$here/content" --prefs "$tmp/prefs.json" --input "$f" --print-state \
          --hash-trace $run 2> "$tmp/err" | tail -n 1)
  rm -f "$tmp/prefs.json"
  hash=$(echo "$state" | sed -n 's/.*"hash":"\([0-9a-f]*\)".*/\1/p')
  [ -n "$hash" ] || { echo "rehash: $f did not run: $(tail -n 3 "$tmp/err")"; exit 1; }
  { grep -v '^# hash ' "$f"; grep '^hash ' "$tmp/err" | sed 's/^/# /'; echo "# hash run $hash"; } > "$tmp/new"
  if ! cmp -s "$tmp/new" "$f"; then cp "$tmp/new" "$f"; echo "rehash: updated $(realpath --relative-to="$here" "$f")"; fi
done

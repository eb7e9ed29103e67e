#!/usr/bin/env bash
# `make test-web`: the built page (WEB_BUILD) in headless chromium against the desktop build
# (BUILD): the home screen, the level panel by touch, level 1's shipped replay with the desktop's
# result and hash, progress kept across a reload, nothing fetched from elsewhere. Screenshots and
# figures land in WEB_BUILD/test/.
# Usage: scripts/web-test.sh [WEB_BUILD] [BUILD]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
web=$(cd "${1:-$here/build-web}" && pwd)
build=$(cd "${2:-$here/build}" && pwd)
out="$web/test"
mkdir -p "$out"
tmp=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

command -v npm >/dev/null || { echo "web-test: node and npm are needed (apt-get install nodejs npm)" >&2; exit 1; }
# puppeteer-core from npm, pinned by the lock file; it drives the machine's chromium and
# downloads no browser of its own.
npm_dir="$web/npm"
if ! cmp -s "$here/packaging/web/test/package-lock.json" "$npm_dir/package-lock.json" 2>/dev/null \
   || [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$npm_dir"
  cp "$here/packaging/web/test/package.json" "$here/packaging/web/test/package-lock.json" "$npm_dir/"
  (cd "$npm_dir" && npm ci --no-audit --no-fund --silent)
fi

# The desktop's result for the same replay, as the page will be asked to play it.
replay="$here/content/Replays/Level1.txt"
run=$(sed -n 's/^# run: //p' "$replay" | head -n 1)
# shellcheck disable=SC2086
"$build/app/brickbound" --headless --data "$here/content" --prefs "$tmp/prefs.json" --input "$replay" \
  --print-state $run > "$tmp/native.txt"
frames=$(echo "$run" | sed -n 's/.*--frames \([0-9]*\).*/\1/p')
seed=$(echo "$run" | sed -n 's/.*--seed \([0-9]*\).*/\1/p')
{ echo "{\"run\": {\"frames\": ${frames:-1518}, \"seed\": ${seed:-1}}, \"state\": "; tail -n 1 "$tmp/native.txt"; echo "}"; } \
  > "$tmp/native.json"

BB_SERVE_QUIET=1 BB_SERVE_LOG="$tmp/served.log" python3 "$here/packaging/web/serve.py" "$web" 0 \
  > "$tmp/serve.out" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q '^serving' "$tmp/serve.out" && break; sleep 0.1; done
url=$(sed -n 's/^serving .* at \(http[^ ]*\)$/\1/p' "$tmp/serve.out")
[ -n "$url" ] || { echo "web-test: the server did not start: $(cat "$tmp/serve.out")" >&2; exit 1; }

NODE_PATH="$npm_dir/node_modules" node "$here/packaging/web/test/browser-test.js" \
  "$url" "$tmp/native.json" "$out" "$tmp/served.log"

#!/usr/bin/env bash
# `make web`: the game for the browser in OUT (default build-web): the libraries from Debian's
# sources (cached in OUT/deps), the game compiled with emscripten, and the page around it.
# Usage: packaging/web/build.sh [OUT] [JOBS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)
jobs=${2:-4}
. "$here/emsdk-env.sh"

"$here/build-deps.sh" "$out" "$jobs"

"$here/stage-content.sh" "$root/content" "$out/content"
if [ ! -e "$out/game/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBB_WEB_PREFIX="$out/deps/prefix" -DBB_WEB_OUT="$out" -DBB_WEB_CONTENT="$out/content" \
    > "$out/configure.log" 2>&1 \
    || { cat "$out/configure.log" >&2; exit 1; }
fi
cmake --build "$out/game" -j "$jobs"
"$here/assemble-page.sh" "$out"

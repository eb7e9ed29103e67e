# Sourced by the web build scripts. Debian's emscripten runs its JavaScript optimiser with the
# machine's node; when that node is not Debian's own it cannot find the `acorn` module Debian
# installs under /usr/share/nodejs, so the folder is put on NODE_PATH.
command -v emcc >/dev/null || { echo "web: emcc not found (make web-deps installs emscripten)" >&2; exit 1; }
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

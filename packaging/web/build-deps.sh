#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from their Debian sources into one prefix.
# Each library leaves a stamp; a second run rebuilds only what is missing, so the cached
# prefix in the build folder makes a repeated `make web` quick.
# Usage: build-deps.sh BUILD_DIR JOBS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-4}
deps="$out/deps"
prefix="$deps/prefix"
. "$here/emsdk-env.sh"

"$here/fetch-sources.sh" "$deps" libsdl2 libsdl2-image libsdl2-mixer box2d pugixml

src() { ls -d "$deps/src/$1"-[0-9]*/ | head -1; }

build_one() {
  local name=$1 dir=$2; shift 2
  [ -e "$prefix/.built-$name" ] && return 0
  echo "web-deps: building $name for WebAssembly"
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$dir" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$deps/build-$name.log" 2>&1 \
    || { tail -30 "$deps/build-$name.log" >&2; exit 1; }
  { cmake --build "$deps/build/$name" -j "$jobs" && cmake --install "$deps/build/$name"; } \
    >> "$deps/build-$name.log" 2>&1 || { tail -30 "$deps/build-$name.log" >&2; exit 1; }
  touch "$prefix/.built-$name"
}

mkdir -p "$prefix"
build_one sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
# The game loads PNG sprites and WAV sounds only: stb_image and the built-in WAV reader cover
# both, so no further library (and nothing dynamically loaded) is needed.
build_one sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_BMP=ON
build_one sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build_one box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build_one pugixml "$(src pugixml)" -DPUGIXML_BUILD_TESTS=OFF
echo "web-deps: libraries ready in $prefix"

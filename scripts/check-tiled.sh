#!/bin/sh
# Opens every shipped level with the map editor's own renderer (tmxrasterizer, from the editor's
# package: a designer's tool, not something the game needs) and says which files it could not
# draw, so a level that the game reads but the editor would not open is caught before it ships.
#   scripts/check-tiled.sh [CONTENT_DIR] [OUT_DIR]
set -u
content=${1:-content}
out=${2:-$(mktemp -d)}
mkdir -p "$out"
if ! command -v tmxrasterizer >/dev/null 2>&1; then
  echo "check-tiled: tmxrasterizer not found (apt install tiled)" >&2
  exit 2
fi
export QT_QPA_PLATFORM=offscreen
failed=0
for f in "$content"/StreamingAssets/Level*.tmx; do
  name=$(basename "$f" .tmx)
  if ! tmxrasterizer "$f" "$out/$name.png" 2>"$out/$name.err" || [ ! -s "$out/$name.png" ] ||
     grep -qiv 'XDG_RUNTIME_DIR' "$out/$name.err"; then
    echo "check-tiled: $f: the editor could not draw it" >&2
    sed 's/^/  /' "$out/$name.err" >&2
    failed=$((failed + 1))
  fi
done
# The renderer draws a tile whose picture is missing as nothing, without a word: look for them.
for tsx in "$content"/Tilesets/*.tsx; do
  dir=$(dirname "$tsx")
  for image in $(grep -o '<image [^>]*source="[^"]*"' "$tsx" | sed 's/.*source="\([^"]*\)"/\1/'); do
    if [ ! -f "$dir/$image" ]; then
      echo "check-tiled: $tsx: picture $image is missing" >&2
      failed=$((failed + 1))
    fi
  done
done
[ "$failed" -eq 0 ] && echo "check-tiled: every level opens; pictures in $out"
[ "$failed" -eq 0 ]

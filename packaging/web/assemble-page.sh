#!/usr/bin/env bash
# Puts the page around the built game in OUT: index.html, page.js, the manifest with the game's
# icons, and the service worker listing every file under a version made from their contents.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$1
cp "$here/page/index.html" "$here/page/page.js" "$here/page/manifest.webmanifest" "$out/"
mkdir -p "$out/icons"
for size in 48 64 128 256; do cp "$root/content/Sprites/Icon/brickbound$size.png" "$out/icons/"; done
cd "$out"
files=(./ index.html page.js manifest.webmanifest brickbound.js brickbound.wasm brickbound.data icons/*.png)
version=$(cat "${files[@]:1}" | sha256sum | cut -c1-16)
list=$(printf "'%s', " "${files[@]}"); list=${list%, }
sed -e "s|@VERSION@|brickbound-$version|" -e "s|@FILES@|$list|" "$here/page/sw.js.in" > sw.js
echo "web: $out (version $version): $(du -cb "${files[@]:1}" | tail -1 | cut -f1) bytes"

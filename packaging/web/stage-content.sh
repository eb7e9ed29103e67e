#!/usr/bin/env bash
# The content as the page ships it, in DEST: the game's content less what only people read (the
# level pictures, notes), with the long music tracks stored as IMA ADPCM WAV (a quarter of the
# bytes; SDL reads it as it reads the plain WAV, and the clips keep their names and lengths).
# Files are redone only when their source is newer; files whose source is gone are removed.
# Usage: stage-content.sh SRC DEST
set -euo pipefail
src=$(cd "$1" && pwd)
dest=$2
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
music_bytes=262144  # longer than this is music (about 6 s); effects stay as they are

shipped() {
  (cd "$src" && find . -type f ! -path './LevelPictures/*' ! -name '*.md' | sed 's|^\./||' | LC_ALL=C sort)
}

shipped > "$dest.list"
while read -r rel; do
  from="$src/$rel" to="$dest/$rel"
  [ -e "$to" ] && [ ! "$from" -nt "$to" ] && continue
  mkdir -p "$(dirname "$to")"
  if [[ $rel == Audio/*.wav ]] && [ "$(stat -c %s "$from")" -gt $music_bytes ]; then
    sox "$from" -e ima-adpcm "$to.tmp.wav" && mv "$to.tmp.wav" "$to"
  else
    cp "$from" "$to"
  fi
done < "$dest.list"
# What no longer ships.
(cd "$dest" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) | comm -23 - "$dest.list" |
  while read -r rel; do rm -f "$dest/$rel"; done

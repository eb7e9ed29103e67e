#!/usr/bin/env bash
# Installs a build into a fresh temporary prefix and starts the installed program headless from
# an unrelated folder, with no content given: it must find its own and load level 1.
#   scripts/install-check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/brickbound share/brickbound/content/ProjectSettings.json share/applications/brickbound.desktop \
         share/icons/hicolor/256x256/apps/brickbound.png share/man/man6/brickbound.6 \
         share/metainfo/io.github.brickbound.Brickbound.metainfo.xml; do
  [ -e "$prefix/$f" ] || { echo "install-check: $f was not installed"; exit 1; }
done
cd "$work"
state=$(HOME="$work" XDG_DATA_HOME="$work/data" "$prefix/bin/brickbound" --headless --level 1 --frames 120 \
        --prefs "$work/prefs.json" --print-state | tail -n 1)
case "$state" in
  *'"scene":"Game"'*) ;;
  *) echo "install-check: the installed game did not reach the level: $state"; exit 1 ;;
esac
echo "install-check: installed into $prefix and started level 1 from $work"

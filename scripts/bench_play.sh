#!/usr/bin/env bash
# What a frame costs in a window on a machine without a GPU: starts an X server of its own (Xvfb,
# Mesa's software OpenGL behind it), plays Level 1 for 20 s at 1280 x 720 with a scripted walk and
# jumps once per renderer, and prints the share of one core and the peak memory that /usr/bin/time
# reports. A last run loses the window's focus after a few seconds (the game pauses) and reports
# the share of a core while paused.
#
#   scripts/bench_play.sh [path/to/brickbound]      (make bench-play builds it first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$here/build/app/brickbound}
frames=1200  # 20 s at 60 frames a second
input=$here/bench/play/level1_walk_jump.txt
for tool in Xvfb /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "bench-play: $tool is missing (make deps installs it)" >&2; exit 1; }
done
[ -x "$app" ] || { echo "bench-play: no game at $app (make build)" >&2; exit 1; }

work=$(mktemp -d /tmp/bench-play-XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display number and writes it once the server is ready.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "bench-play: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
# Sound is mixed as on a player's machine, into SDL's silent device.
export SDL_AUDIODRIVER=dummy

run() {  # renderer, extra arguments...
  local renderer=$1
  shift
  /usr/bin/time -o "$work/time" -f "%P %M %e" "$app" --data "$here/content" --prefs "$work/prefs-$renderer.json" \
    --level 1 --frames "$frames" --renderer "$renderer" "$@" > /dev/null 2> "$work/log-$renderer" || {
    echo "bench-play: the $renderer run failed:" >&2
    cat "$work/log-$renderer" >&2
    exit 1
  }
  read -r cpu rss wall < "$work/time"
  local chosen
  chosen=$(grep -o 'renderer: [a-z]*' "$work/log-$renderer" | head -1 | cut -d' ' -f2)
  printf '%-9s %-12s %6s %9d MB %8s s\n' "$renderer" "${chosen:-?}" "${cpu%\%} %" $((rss / 1024)) "$wall"
}

echo "Level 1, 20 s in a 1280 x 720 window on Xvfb (no GPU), $(nproc) cores"
printf '%-9s %-12s %8s %12s %10s\n' "asked" "drawn by" "CPU" "peak RSS" "wall"
for renderer in auto gpu software; do run "$renderer" --input "$input"; done

# Paused: the same level, the focus taken away after 4 s; the share of a core over the next 12 s.
if command -v xdotool > /dev/null; then
  "$app" --data "$here/content" --prefs "$work/prefs-paused.json" --level 1 --frames "$frames" --renderer auto \
    > /dev/null 2> "$work/log-paused" &
  game=$!
  sleep 4
  window=$(xdotool search --name '^Brickbound$' | head -1)
  xdotool windowfocus "$window"
  sleep 0.5
  xdotool windowfocus 0  # the focus to nobody: the game's window loses it
  sleep 1
  ticks=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$game/stat")
  sleep 12
  after=$(awk '{print $14 + $15}' "/proc/$game/stat")
  wait "$game" || true
  share=$(awk -v d=$((after - before)) -v t="$ticks" 'BEGIN { printf "%.1f", 100 * d / t / 12 }')
  printf 'paused (auto, focus lost): %s %% of a core\n' "$share"
else
  echo "paused: xdotool is missing (make deps installs it)"
fi

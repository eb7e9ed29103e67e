#!/usr/bin/env bash
# What a frame costs in a window on a machine without a GPU: starts an X server of its own (Xvfb,
# Mesa's software OpenGL behind it), plays Level 1 for 20 s at 1280 x 720 with a scripted walk and
# jumps once per renderer, and prints the share of one core and the peak memory that /usr/bin/time
# reports. Then the home screen for 20 s, and the bare loop (tools/barepresent: SDL's software
# renderer presenting a changing 320 x 180 picture scaled to the window at 60 Hz) under the same
# server, and the ratio of the game's share to the loop's. A last run loses the window's focus
# after a few seconds (the game pauses) and reports the share of a core while paused.
#
#   scripts/bench_play.sh [path/to/brickbound]      (make bench-play builds it first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$here/build/app/brickbound}
bare=$(dirname "$app")/../tools/barepresent
frames=1200  # 20 s at 60 frames a second
input=$here/bench/play/level1_walk_jump.txt
for tool in Xvfb /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "bench-play: $tool is missing (make deps installs it)" >&2; exit 1; }
done
[ -x "$app" ] || { echo "bench-play: no game at $app (make build)" >&2; exit 1; }
[ -x "$bare" ] || { echo "bench-play: no bare loop at $bare (make build)" >&2; exit 1; }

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

# The share of a core of the last timed run (user and system time over wall time, in %), its
# peak memory (kB) and wall time (s).
cpu="" rss="" wall=""
read_time() {
  local user sys
  read -r user sys rss wall < "$work/time"
  cpu=$(awk -v u="$user" -v s="$sys" -v w="$wall" 'BEGIN { printf "%.1f", (w > 0 ? 100 * (u + s) / w : 0) }')
}
run() {  # name, renderer, extra arguments...
  local name=$1 renderer=$2
  shift 2
  /usr/bin/time -o "$work/time" -f "%U %S %M %e" "$app" --data "$here/content" --prefs "$work/prefs-$name.json" \
    --frames "$frames" --renderer "$renderer" "$@" > /dev/null 2> "$work/log-$name" || {
    echo "bench-play: the $name run failed:" >&2
    cat "$work/log-$name" >&2
    exit 1
  }
  local rss wall chosen
  read_time
  chosen=$(grep -o 'renderer: [a-z]*' "$work/log-$name" | head -1 | cut -d' ' -f2)
  printf '%-13s %-12s %6s %9d MB %8s s\n' "$name" "${chosen:-?}" "$cpu %" $((rss / 1024)) "$wall"
}

echo "Level 1, 20 s in a 1280 x 720 window on Xvfb (no GPU), $(nproc) cores"
printf '%-13s %-12s %8s %12s %10s\n' "asked" "drawn by" "CPU" "peak RSS" "wall"
for renderer in auto gpu software; do run "$renderer" "$renderer" --level 1 --input "$input"; done
game_cpu=$cpu
run "home screen" software

# The bar: nothing but presenting a changing picture, as the game's software window does.
/usr/bin/time -o "$work/time" -f "%U %S %M %e" "$bare" --frames "$frames" --size 1280x720 > /dev/null 2> "$work/log-bare" || {
  echo "bench-play: the bare loop failed:" >&2
  cat "$work/log-bare" >&2
  exit 1
}
read_time
printf '%-13s %-12s %6s %9d MB %8s s\n' "bare loop" "software" "$cpu %" $((rss / 1024)) "$wall"
awk -v g="$game_cpu" -v b="$cpu" 'BEGIN {
  if (b > 0) printf "window ratio: the game (software, Level 1) takes %.2f times the bare loop\n", g / b
  else print "window ratio: the bare loop took no measurable CPU" }'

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

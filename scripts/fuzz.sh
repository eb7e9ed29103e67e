#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan and UBSan and runs each for a bounded time.
#   scripts/fuzz.sh [seconds per target] [target ...]      (default 60 s, every target)
# Seeds come from the shipped files and the test fixtures; what a run finds is left in
# build-fuzz/artifacts/<target>/ and the script exits 1. A found input belongs in
# fuzz/regressions/<target>/ once the fault is fixed: the test suite replays that folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build="$here/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKBOUND_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}"

seeds() {  # the seed files of one target
  case "$1" in
    level_file) find "$here/content/StreamingAssets" "$here/tests/fixtures" -name '*.tmx' ;;
    input_script) find "$here/tests/fixtures" "$here/content" -path '*Replays*' -name '*.txt' -o -path '*fixtures/player*' -name '*.txt' ;;
    bindings) find "$here/content/Input" "$here/tests/fixtures" -name '*bindings*.json' ;;
    preferences) find "$here/tests/fixtures" -name '*prefs*.json' ;;
    settings) find "$here/tests/fixtures" "$here/content" -name '*settings*.json' ;;
    templates) find "$here/content/Resources" "$here/content/Scenes" "$here/tests/fixtures" -name '*.json' | head -400 ;;
  esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz/fuzz_*; do [ -x "$f" ] && targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi
status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"; artifacts="$build/artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  seeds "$t" | while read -r f; do [ -f "$f" ] && cp -n "$f" "$corpus/seed-$(echo "$f" | md5sum | cut -c1-12)"; done
  [ -d "$here/fuzz/regressions/$t" ] && cp -rn "$here/fuzz/regressions/$t/." "$corpus/" 2>/dev/null || true
  [ -n "$(ls -A "$corpus")" ] || printf '{}' > "$corpus/seed-empty"
  echo "== fuzz_$t: ${seconds} s"
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
      -artifact_prefix="$artifacts/" -print_final_stats=0 "$corpus" 2> "$build/fuzz_$t.log"; then
    echo "fuzz_$t found a fault: see $build/fuzz_$t.log and $artifacts/"
    tail -30 "$build/fuzz_$t.log"
    status=1
  else
    grep -E '^#[0-9]+ *DONE|stat::number_of_executed_units' "$build/fuzz_$t.log" | tail -1 || true
  fi
done
exit $status

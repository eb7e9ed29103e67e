#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan and UBSan and runs each for a bounded time.
#   scripts/fuzz.sh [seconds per target] [target ...]      (default 60 s, every target)
# JOBS sets the build's parallel jobs. Seeds are listed in fuzz/seeds.txt; what a run finds is left in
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

seeds() {  # the seed files of one target, from the one list in fuzz/seeds.txt
  { grep -E "^$1[[:space:]]" "$here/fuzz/seeds.txt" || true; } | while read -r _ folder pattern; do
    find "$here/$folder" -name "$pattern" -type f
  done
}

max_len() {  # the largest input: the slowdowns of these readers show only on large files
  case "$1" in
    bindings|level_file|template_set) echo 1048576 ;;
    *) echo 65536 ;;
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
      "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len="$(max_len "$t")" \
      -artifact_prefix="$artifacts/" -print_final_stats=0 "$corpus" 2> "$build/fuzz_$t.log"; then
    echo "fuzz_$t found a fault: see $build/fuzz_$t.log and $artifacts/"
    tail -30 "$build/fuzz_$t.log"
    status=1
  else
    # libFuzzer separates the count from DONE with a tab: "#13143\tDONE   cov: ...".
    grep -E '^#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units' "$build/fuzz_$t.log" | tail -1 || true
  fi
done
exit $status

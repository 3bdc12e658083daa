#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for a fixed time from its seed
# corpus; fails on the first finding (a crash, a leak, undefined behaviour).
# usage: fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
build=${1:?build directory}
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

status=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  seeds="$here/corpus/${name#fuzz_}"
  # New inputs go to the build directory; the seeds in the tree stay as they are.
  work="$build/fuzz-work/$name"
  mkdir -p "$work/corpus" "$work/artifacts"
  echo "== $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" >"$work/log.txt" 2>&1; then
    tail -n 60 "$work/log.txt"
    echo "$name: a finding, kept in $work/artifacts/"
    status=1
  else
    grep -E "stat::number_of_executed_units|Done" "$work/log.txt" | tail -n 2
  fi
done
exit $status

#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 10) on a copy of its seed
# corpus in fuzz/corpus/<name>/, as many at once as there are cores; fails on
# any crash, leak or sanitizer report and leaves the input as
# build-sanitize/fuzz-artifacts/<name>/crash-*.
# Builds only the fuzz targets on top of scripts/test-sanitized.sh's folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
build=${KELVARO_SANITIZE_BUILD_DIR:-$root/build-sanitize}
jobs=${KELVARO_JOBS:-$(nproc)}
[ -f "$build/CMakeCache.txt" ] || "$root/scripts/configure-sanitized.sh"
targets=()
for source in "$root"/fuzz/*Fuzzer.cpp; do
  targets+=("$(basename "$source" Fuzzer.cpp)")
done
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"
source "$root/scripts/sanitizerOptions.sh"
export QT_QPA_PLATFORM=offscreen
# The preference-store target writes a file per input: keep it in memory.
[ -d /dev/shm ] && export TMPDIR=/dev/shm

# Each run leaves its exit status beside its log.
fuzz_one() {
  local name=$1
  local work="$build/fuzz-corpus/$name" artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$work" "$artifacts"
  local status=0
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "$work" "$root/fuzz/corpus/$name" >"$artifacts/run.log" 2>&1 || status=$?
  echo "$status" >"$artifacts/status"
}

for name in "${targets[@]}"; do
  rm -f "$build/fuzz-artifacts/$name/status"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  fuzz_one "$name" &
done
wait
failed=0
for name in "${targets[@]}"; do
  artifacts="$build/fuzz-artifacts/$name"
  echo "== fuzz_$name for ${seconds}s"
  if [ "$(cat "$artifacts/status" 2>/dev/null)" = 0 ]; then
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$artifacts/run.log"
  else
    tail -n 60 "$artifacts/run.log"
    echo "fuzz_$name failed; the input is in $artifacts"
    failed=1
  fi
done
exit "$failed"

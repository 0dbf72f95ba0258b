#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 10) on a copy of its seed
# corpus in fuzz/corpus/<name>/; stops at the first crash, leak or sanitizer
# report and leaves the input as build-sanitize/fuzz-artifacts/<name>/crash-*.
# Builds only the fuzz targets on top of scripts/test-sanitized.sh's folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
build=${KELVARO_SANITIZE_BUILD_DIR:-$root/build-sanitize}
jobs=${KELVARO_JOBS:-$(nproc)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  "$root/scripts/setup.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DCMAKE_CXX_COMPILER=clang++ -DKELVARO_FUZZ=ON -DKELVARO_BUILD_APPS=OFF
fi
targets=()
for source in "$root"/fuzz/*Fuzzer.cpp; do
  name=$(basename "$source" Fuzzer.cpp)
  targets+=("$name")
done
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"
source "$root/scripts/sanitizerOptions.sh"
export QT_QPA_PLATFORM=offscreen
# The preference-store target writes a file per input: keep it in memory.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
for name in "${targets[@]}"; do
  work="$build/fuzz-corpus/$name"
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$work" "$artifacts"
  log="$artifacts/run.log"
  echo "== fuzz_$name for ${seconds}s"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "$work" "$root/fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$name failed; the input is in $artifacts"
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$log"
done

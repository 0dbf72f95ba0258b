#!/usr/bin/env bash
# Configures the sanitized build folder (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage hooks) that
# scripts/test-sanitized.sh and scripts/fuzz.sh share. Line tables are all a
# sanitizer report needs, and compile a third faster than full debug data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVARO_SANITIZE_BUILD_DIR:-$root/build-sanitize}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" \
  -DCMAKE_CXX_COMPILER=clang++ -DKELVARO_FUZZ=ON -DKELVARO_BUILD_APPS=OFF

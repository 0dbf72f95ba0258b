#!/usr/bin/env bash
# Builds the library and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, in a build folder of its own) and runs
# CTest; any sanitizer report fails the run. scripts/fuzz.sh reuses the folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVARO_SANITIZE_BUILD_DIR:-$root/build-sanitize}
jobs=${KELVARO_JOBS:-$(nproc)}
"$root/scripts/configure-sanitized.sh"
cmake --build "$build" --parallel "$jobs"
source "$root/scripts/sanitizerOptions.sh"
cd "$build"
ctest --output-on-failure --parallel "$jobs"

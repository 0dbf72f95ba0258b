#!/usr/bin/env bash
# Builds the library and the tests of the named test folders (all of them
# when none is named) with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, in a build folder of its own) and runs their CTest entries; any
# sanitizer report fails the run. scripts/fuzz.sh reuses the folder.
#   scripts/test-sanitized.sh [FOLDER...]   e.g. scripts/test-sanitized.sh core models
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVARO_SANITIZE_BUILD_DIR:-$root/build-sanitize}
jobs=${KELVARO_JOBS:-$(nproc)}
"$root/scripts/configure-sanitized.sh"
if [ $# -eq 0 ]; then
  cmake --build "$build" --parallel "$jobs"
  labels=()
else
  cmake --build "$build" --parallel "$jobs" --target "${@/#/tst_}"
  labels=(-L "^($(IFS='|'; echo "$*"))\$")
fi
source "$root/scripts/sanitizerOptions.sh"
cd "$build"
ctest --output-on-failure --parallel "$jobs" "${labels[@]}"

#!/usr/bin/env bash
# Prints what a screen reader sees of the app: its accessibility tree.
# The app runs under Xvfb with its own session bus and accessibility bus,
# in a network namespace of its own. Nothing answers on the local-service
# port there, so the desktop app stops on the splash's message about the
# device key. With --demo the fake backend runs beside it in the namespace
# and the kiosk demo starts (the build must come from scripts/demo.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVARO_BUILD_DIR:-$root/build}
# The part that runs in the namespace, under Xvfb and the session bus.
if [ "${1:-}" = "--inside" ]; then
  ip link set lo up 2>/dev/null || true
  if [ -n "$backend" ]; then
    "$backend" >/dev/null &
    sleep 1
  fi
  XDG_DATA_HOME="$data" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QTWEBENGINE_DISABLE_SANDBOX=1 "$build/src/kelvaro" 2>/dev/null &
  app=$!
  /usr/bin/python3 "$root/scripts/a11y-tree.py" "$awaited" "${KELVARO_A11Y_WAIT:-$wait}" 2>&3
  kill "$app" $(jobs -p) 2>/dev/null || true
  exit 0
fi
"$root/scripts/setup.sh"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" --parallel 3 --target kelvaro kelvaro-fake-backend

# A fresh preference store that has seen the onboarding.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/Kelvaro/kelvaro"
printf '[General]\nisFirst=false\n' > "$data/Kelvaro/kelvaro/preferences.ini"
chmod 600 "$data/Kelvaro/kelvaro/preferences.ini"

awaited="Дахин ачааллах" wait=30 backend=""
if [ "${1:-}" = "--demo" ]; then
  awaited="" wait=12 backend="$build/tests/fakes/kelvaro-fake-backend"
fi

export build backend awaited wait data
namespace=(unshare -n)
[ "$(id -u)" -eq 0 ] || namespace=(unshare -rn)
# The buses' chatter is dropped; the tree printer's errors come through fd 3.
"${namespace[@]}" xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$root/scripts/a11y-tree.sh" --inside 3>&2 2>/dev/null

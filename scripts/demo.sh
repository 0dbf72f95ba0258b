#!/usr/bin/env bash
# Builds the app and starts it against the local fake backend with demo data.
# With a display the app opens in its window; without one it runs under Xvfb
# and a screenshot of what it shows after start-up is saved.
# Modes: (none) the kiosk; kitchen: the cook's kitchen display.
set -euo pipefail
mode=${1:-}
backend_args=()
[ "$mode" = kitchen ] && backend_args+=(--kitchen)
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVARO_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKELVARO_API_HOST=localhost:8443 -DKELVARO_SIGNALR_URL=https://localhost:8443 \
  -DKELVARO_LOCAL_SERVICE_URL=http://localhost:8888/ -DKELVARO_EXTRA_CA_FILE="$build/certs/ca.pem"
cmake --build "$build" --parallel "$(nproc)" --target kelvaro kelvaro-fake-backend

"$build/tests/fakes/kelvaro-fake-backend" "${backend_args[@]}" &
backend=$!
trap 'kill $backend 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  (exec 3<>/dev/tcp/127.0.0.1/8443) 2>/dev/null && break
  sleep 0.2
done

# The demo keeps its preference store in the build folder; the onboarding
# counts as seen there.
export XDG_DATA_HOME="$build/demo-data"
store="$XDG_DATA_HOME/Kelvaro/kelvaro/preferences.ini"
if [ ! -f "$store" ]; then
  mkdir -p "$(dirname "$store")"
  printf '[General]\nisFirst=false\n' > "$store"
  chmod 600 "$store"
fi
app=("$build/src/kelvaro")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "${app[@]}"
else
  shot="$build/demo-screenshot.png"
  export QTWEBENGINE_DISABLE_SANDBOX=1
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$0" & app=$!
    sleep "${KELVARO_DEMO_WAIT:-12}"
    import -window root "$1"
    kill $app' "${app[@]}" "$shot"
  echo "Screenshot of the app after start-up: $shot"
fi

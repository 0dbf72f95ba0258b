#!/usr/bin/env bash
# Builds the app and starts it against the local fake backend with demo data.
# With a display the app opens in its window; without one it runs under Xvfb
# and a screenshot of what it shows after start-up is saved.
# `demo.sh phone` starts the phone build instead (android, 390x844), with a
# fresh store in build/demo-phone-data: onboarding first. `demo.sh manager`
# starts the desktop app with the manager's device key (the back-office hub),
# `demo.sh kitchen` with the cook's (the kitchen display).
set -euo pipefail
mode=${1:-kiosk}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVARO_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKELVARO_API_HOST=localhost:8443 -DKELVARO_SIGNALR_URL=https://localhost:8443 \
  -DKELVARO_LOCAL_SERVICE_URL=http://localhost:8888/ -DKELVARO_MERCHANT_INFO_HOST=localhost:8889 -DKELVARO_WEB_HOST=localhost:8890 -DKELVARO_CARD_SUCCESS_HOST=localhost:8890 -DKELVARO_SURPRISE_IMAGE_URL=https://localhost:8443/surprise.jpg -DKELVARO_EXTRA_CA_FILE="$build/certs/ca.pem"
app=("$build/src/kelvaro")
target=kelvaro
screen=1280x800x24
if [ "$mode" = phone ]; then
  app=("$build/tests/fakes/kelvaro-phone-demo")
  target=kelvaro-phone-demo
  screen=390x844x24
fi
cmake --build "$build" --parallel "$(nproc)" --target "$target" kelvaro-fake-backend

backend_args=()
case "$mode" in manager | kitchen) backend_args=("$mode") ;; esac
"$build/tests/fakes/kelvaro-fake-backend" "${backend_args[@]}" &
backend=$!
trap 'kill $backend 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  (exec 3<>/dev/tcp/127.0.0.1/8443) 2>/dev/null && break
  sleep 0.2
done

# The demo keeps its preference store in the build folder; the onboarding
# counts as seen there.
export XDG_DATA_HOME="$build/demo-data/$mode"
if [ "$mode" = phone ]; then export XDG_DATA_HOME="$build/demo-phone-data"; fi
store="$XDG_DATA_HOME/Kelvaro/kelvaro/preferences.ini"
if [ "$mode" != phone ] && [ ! -f "$store" ]; then
  mkdir -p "$(dirname "$store")"
  printf '[General]\nisFirst=false\n' > "$store"
  chmod 600 "$store"
fi
# The payment pages' web engine refuses to run as root with its sandbox.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "${app[@]}"
else
  shot="$build/demo-screenshot.png"
  xvfb-run -a -s "-screen 0 $screen" bash -c '
    "$0" & app=$!
    sleep "${KELVARO_DEMO_WAIT:-12}"
    import -window root "$1"
    kill $app' "${app[@]}" "$shot"
  echo "Screenshot of the app after start-up: $shot"
fi

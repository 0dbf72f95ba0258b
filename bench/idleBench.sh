#!/usr/bin/env bash
# Idle cost of each mode: resident memory after 15 s and CPU time over the
# next 30 s, the app and the fake backend started as scripts/demo.sh starts
# them, against a bare window with one label started the same way.
# Bounds: memory of the kiosk, manager and kitchen at most 2x the bare
# window's; CPU of the kiosk and the manager under 0.05 s.
# Usage: bench/idleBench.sh [BUILD_DIR]   (default build-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build"
fi
settle=${KELVARO_IDLE_SETTLE:-15}
span=${KELVARO_IDLE_SPAN:-30}
tick=$(getconf CLK_TCK)
work=$(mktemp -d)
backend=
app=
cleanup() {
  for pid in $app $backend; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

cpuTicks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# Starts the fake backend for a mode and waits for its port.
startBackend() {
  local args=()
  case "$1" in manager | kitchen) args=("$1") ;; esac
  "$build/tests/fakes/kelvaro-fake-backend" "${args[@]}" >/dev/null 2>&1 &
  backend=$!
  for _ in $(seq 50); do
    (exec 3<>/dev/tcp/127.0.0.1/8443) 2>/dev/null && return
    sleep 0.2
  done
  echo "the fake backend did not start" >&2
  exit 2
}

stopAll() {
  for pid in $app $backend; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  app=
  backend=
}

# Runs one program in the background with its own fresh store and prints
# "RSS_KB CPU_SECONDS" of it.
measure() {
  local name=$1
  shift
  export XDG_DATA_HOME="$work/$name"
  if [ "$name" != phone ]; then
    mkdir -p "$XDG_DATA_HOME/Kelvaro/kelvaro"
    printf '[General]\nisFirst=false\n' >"$XDG_DATA_HOME/Kelvaro/kelvaro/preferences.ini"
    chmod 600 "$XDG_DATA_HOME/Kelvaro/kelvaro/preferences.ini"
  fi
  "$@" >"$work/$name.log" 2>&1 &
  app=$!
  sleep "$settle"
  if ! kill -0 "$app" 2>/dev/null; then
    echo "$name ended early:" >&2
    cat "$work/$name.log" >&2
    exit 2
  fi
  local rss start end
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$app/status")
  start=$(cpuTicks "$app")
  sleep "$span"
  end=$(cpuTicks "$app")
  echo "$rss $(awk -v t=$((end - start)) -v hz="$tick" 'BEGIN { printf "%.2f", t / hz }')"
}

declare -A rss cpu
measure bare "$build/bench/kelvaro_bare_window" >"$work/figures"
read -r rss[bare] cpu[bare] <"$work/figures"
stopAll
for mode in kiosk manager kitchen phone; do
  startBackend "$mode"
  program=("$build/src/kelvaro")
  [ "$mode" = phone ] && program=("$build/tests/fakes/kelvaro-phone-demo")
  measure "$mode" "${program[@]}" >"$work/figures"
  read -r rss[$mode] cpu[$mode] <"$work/figures"
  stopAll
done

failed=0
printf 'idle after %s s, CPU over the next %s s (%s cores)\n' "$settle" "$span" "$(nproc)"
printf '%-8s %9s %7s %9s\n' mode "RSS MB" "x bare" "CPU s"
for mode in bare kiosk manager kitchen phone; do
  ratio=$(awk -v a="${rss[$mode]}" -v b="${rss[bare]}" 'BEGIN { printf "%.2f", a / b }')
  printf '%-8s %9.1f %7s %9s\n' "$mode" "$(awk -v a="${rss[$mode]}" 'BEGIN { print a / 1024 }')" "$ratio" "${cpu[$mode]}"
  case "$mode" in kiosk | manager | kitchen)
    awk -v r="$ratio" 'BEGIN { exit !(r > 2.0) }' && { echo "  $mode: memory over 2x the bare window" >&2; failed=1; } ;;
  esac
  case "$mode" in kiosk | manager)
    awk -v c="${cpu[$mode]}" 'BEGIN { exit !(c >= 0.05) }' && { echo "  $mode: idle CPU not under 0.05 s" >&2; failed=1; } ;;
  esac
done
exit $failed

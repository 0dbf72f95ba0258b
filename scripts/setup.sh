#!/usr/bin/env bash
# Installs what the build needs, only what is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake ninja-build ccache g++ pkg-config qt6-base-dev qt6-base-dev-tools
  qt6-websockets-dev qt6-httpserver-dev qt6-svg-dev qt6-multimedia-dev qt6-webengine-dev
  qcoro-qt6-dev libzxing-dev libqrencode-dev libssl-dev libqt6sql6-sqlite nlohmann-json3-dev
  openssl xvfb xauth imagemagick libbenchmark-dev fonts-dejavu-core fonts-noto-cjk
  python3-pyatspi python3-xlib at-spi2-core dbus iproute2 util-linux
  clang libclang-rt-14-dev lld qt6-translations-l10n)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The hub peer test runs the official SignalR client on Node.
command -v node >/dev/null || command -v nodejs >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Fonts come from npm once and are bundled as resources.
fonts="$root/assets/fonts"
if [ ! -f "$fonts/Rubik-Bold.ttf" ] || [ ! -f "$fonts/Rubik-Light.ttf" ] || [ ! -f "$fonts/MaterialIcons-Regular.ttf" ]; then
  tmp=$(mktemp -d)
  (cd "$tmp" && npm pack --silent @expo-google-fonts/rubik@0.4.2 material-design-icons-iconfont@6.7.0 >/dev/null)
  mkdir -p "$tmp/rubik" "$tmp/icons" "$fonts"
  tar -xzf "$tmp"/expo-google-fonts-rubik-*.tgz -C "$tmp/rubik"
  tar -xzf "$tmp"/material-design-icons-iconfont-*.tgz -C "$tmp/icons"
  for w in 300Light:Light 400Regular:Regular 500Medium:Medium 600SemiBold:SemiBold 700Bold:Bold; do
    cp "$tmp/rubik/package/${w%%:*}/Rubik_${w%%:*}.ttf" "$fonts/Rubik-${w##*:}.ttf"
  done
  cp "$tmp/rubik/package/LICENSE_FONT" "$fonts/Rubik-OFL.txt"
  cp "$tmp/icons/package/dist/fonts/MaterialIcons-Regular.ttf" "$fonts/"
  cp "$tmp/icons/package/LICENSE" "$fonts/MaterialIcons-LICENSE.txt"
  rm -rf "$tmp"
fi

# The hub peer's pinned packages, installed again when the lock changes.
peer="$root/tests/fakes/hubPeer"
if ! cmp -s "$peer/package-lock.json" "$peer/node_modules/.kelvaro-installed-lock"; then
  (cd "$peer" && npm ci --silent --no-audit --no-fund)
  cp "$peer/package-lock.json" "$peer/node_modules/.kelvaro-installed-lock"
fi

#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when they are all present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qcoro-qt6-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libgl-dev libxkbcommon-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openssl ca-certificates
  clang-format
  clang libclang-rt-14-dev
  breeze-icon-theme fonts-inter
  xvfb xauth xdotool
  dbus-daemon dbus-bin
  # Real applications that publish status items, for tuckbay_desktop_tests: one on Qt 5's tray, one on the
  # AppIndicator library.
  copyq xpad
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

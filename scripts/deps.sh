#!/usr/bin/env bash
# Installs the Debian packages the build and the game need; quiet when all are present.
set -euo pipefail
PACKAGES=(cmake ninja-build pkg-config g++ libgtest-dev libbenchmark-dev
  libbullet-dev librecast-dev libsdl2-dev libsdl2-mixer-dev libasound2-dev libepoxy-dev libstb-dev libfreetype-dev
  nlohmann-json3-dev libfmt-dev fonts-wqy-microhei xvfb xauth clang-format-14)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null || true
$SUDO apt-get install -y -qq "${missing[@]}" >/dev/null

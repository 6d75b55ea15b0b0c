#!/usr/bin/env bash
# Installs the Debian packages that building, testing, generating the assets and playing need.
# Only missing packages are installed; nothing else on the machine is touched.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpugixml-dev zlib1g-dev libdeflate-dev libzstd-dev libsqlite3-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev libjpeg-dev libpng-dev libmp3lame-dev
  libharfbuzz-dev
  fonts-noto-color-emoji fonts-liberation2 fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xdg-utils
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "deps: every package is already installed"
  exit 0
fi

echo "deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo_cmd=()
elif command -v sudo > /dev/null; then
  sudo_cmd=(sudo)
else
  echo "deps: installing needs root, and sudo is not available; as root run: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "deps: done"

#!/usr/bin/env bash
# Installs the Debian packages that the WebAssembly build and its browser test need: Debian's
# emscripten (and the JS module its tools load), the tools that unpack and prepare library
# sources, and chromium for the browser test. Only missing packages are installed.
set -euo pipefail

packages=(emscripten node-acorn nodejs npm dpkg-dev xz-utils tcl python3 chromium)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# A Node.js from another vendor provides npm itself and conflicts with Debian's npm package.
if [[ " ${missing[*]} " == *" npm "* ]] && command -v npm > /dev/null; then
  missing=("${missing[@]/npm}")
fi
if [[ " ${missing[*]} " == *" nodejs "* ]] && command -v node > /dev/null; then
  missing=("${missing[@]/nodejs}")
fi
read -r -a missing <<< "${missing[*]}"

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "web-deps: every package is already installed"
  exit 0
fi

echo "web-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo_cmd=()
elif command -v sudo > /dev/null; then
  sudo_cmd=(sudo)
else
  echo "web-deps: installing needs root, and sudo is not available; as root run: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "web-deps: done"

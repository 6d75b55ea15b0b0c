#!/usr/bin/env bash
# Installs the Debian packages a goal needs: `deps.sh play` what building the game and its
# asset pack and playing need, `test` what the test suites add, `bench` and `fuzz` what those
# add, `package` what `make deb` needs to build and check the Debian package, `review` what the content review tools (tools/blindtest) need, `web` what the WebAssembly build and its browser test need (Debian's emscripten and the
# JS module its tools load, what unpacks and prepares library sources, chromium); several goals
# may be given, none means all but `web`. Only missing packages are installed; nothing else on
# the machine is touched.
set -euo pipefail

play_packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpugixml-dev zlib1g-dev libdeflate-dev libzstd-dev libsqlite3-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev libjpeg-dev libpng-dev libmp3lame-dev
  libharfbuzz-dev
  fonts-noto-color-emoji fonts-liberation2 fonts-dejavu-core
  xdg-utils
)
# The sanitiser runtimes come with the compiler; they are named so that the sanitised runs
# (make test-asan, make test-tsan) never rely on that. The desktop files' check validates the
# software centre's listing and the menu entry and renders the manual page.
test_packages=(libgtest-dev libgmock-dev googletest python3 clang-format clang-tidy libasan8 libubsan1 libtsan2
  appstream desktop-file-utils man-db)
# CPack's DEB generator reads the binary's libraries with dpkg-shlibdeps and file.
package_packages=(dpkg-dev file lintian appstream desktop-file-utils man-db)
bench_packages=(libbenchmark-dev)
fuzz_packages=(clang libclang-rt-dev)
review_packages=(python3 python3-pil)
web_packages=(emscripten node-acorn nodejs npm dpkg-dev xz-utils tcl python3 python3-fonttools chromium)

goals=("$@")
[[ ${#goals[@]} -eq 0 ]] && goals=(play test bench fuzz)
packages=()
for goal in "${goals[@]}"; do
  case "$goal" in
    play) packages+=("${play_packages[@]}") ;;
    test) packages+=("${test_packages[@]}") ;;
    bench) packages+=("${bench_packages[@]}") ;;
    fuzz) packages+=("${fuzz_packages[@]}") ;;
    package) packages+=("${package_packages[@]}") ;;
    review) packages+=("${review_packages[@]}") ;;
    web) packages+=("${web_packages[@]}") ;;
    *) echo "deps: unknown goal \"$goal\" (play, test, bench, fuzz, package, review, web)" >&2; exit 2 ;;
  esac
done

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
read -r -a missing <<< "${missing[*]:-}"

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

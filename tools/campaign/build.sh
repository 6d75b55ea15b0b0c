#!/usr/bin/env bash
# Builds the campaign's helpers against a built tree (default: ./build of this checkout):
# the preloaded disk shim and the watched automatic player, into BUILD/campaign/.
# They are not part of the project's build or its tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out="$build/campaign"
mkdir -p "$out"
gcc -O2 -shared -fPIC -Wall -Wextra -o "$out/disk_shim.so" "$here/disk_shim.c" -ldl
# The game's own link line (libraries in their order), taken from the desktop binary's.
link=$(sed -e 's/^.*-o tarnwick //' "$build/desktop/CMakeFiles/tarnwick.dir/link.txt")
(cd "$build/desktop" && c++ -O2 -g -std=c++20 -Wall -Wextra -Wno-unused-parameter -D_REENTRANT \
    -I"$root" $(pkg-config --cflags sdl2 freetype2) \
    "$here/watched_autoplay.cpp" -o "$out/watched_autoplay" $link)
echo "built $out/disk_shim.so $out/watched_autoplay"

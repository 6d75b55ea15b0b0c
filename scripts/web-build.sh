#!/usr/bin/env bash
# `make web`: installs what the WebAssembly build needs, builds (or reuses) the web libraries,
# generates the asset pack and the icon tool with the native build, and builds the page into
# $WEB_BUILD/site.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${JOBS:-6}
BUILD=${BUILD:-build}
WEB_BUILD=${WEB_BUILD:-build-web}

./scripts/deps.sh
./scripts/web-deps.sh

# The native build draws the asset pack and the home-screen icons.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$BUILD" -j "$JOBS" --target asset_pack tarnwick_icon

prefix=$(JOBS=$JOBS ./scripts/web-libs.sh | tail -1)

source ./scripts/web-env.sh

emcmake cmake -S . -B "$WEB_BUILD" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DTARNWICK_WEB_PREFIX="$prefix" -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCH=OFF \
  -DTARNWICK_BUILD_ASSETS=OFF -DTARNWICK_ASSET_DIR="$PWD/$BUILD/assets" \
  -DTARNWICK_WEB_ICON_TOOL="$PWD/$BUILD/host/tarnwick_icon" > /dev/null
cmake --build "$WEB_BUILD" -j "$JOBS"
echo "web: the page is in $WEB_BUILD/site ($(du -sh "$WEB_BUILD/site" | cut -f1))"

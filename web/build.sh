#!/bin/sh
# Builds the browser version into BUILD/site (default /tmp/nugget-rush-web) and, with
# --serve, serves it on http://127.0.0.1:8080/. The asset package comes from a desktop
# build tree (DESKTOP_BUILD, default /tmp/nugget-rush-desktop), configured here if missing
# and brought up to date on every run, which also checks it against the game's asset names.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-/tmp/nugget-rush-web}
DESKTOP_BUILD=${DESKTOP_BUILD:-/tmp/nugget-rush-desktop}
# emscripten's tools need the modules of Debian's Node.js packages (acorn); its frozen
# cache must stay as the package left it, so EM_CACHE is not set.
export NODE_PATH=/usr/share/nodejs

if [ ! -f "$DESKTOP_BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$DESKTOP_BUILD" -G Ninja -DNR_BUILD_TESTS=OFF -DNR_BUILD_BENCH=OFF
fi
cmake --build "$DESKTOP_BUILD" --target nr_assets
emcmake cmake -S "$ROOT/web" -B "$BUILD" -G Ninja -DNR_WEB_ASSETS="$DESKTOP_BUILD/assets"
ninja -C "$BUILD"
echo "built: $BUILD/site"
if [ "${1:-}" = "--serve" ]; then
    cd "$BUILD/site" && exec python3 -m http.server 8080 --bind 127.0.0.1
fi

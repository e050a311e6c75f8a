#!/bin/sh
# Builds the browser version into BUILD/site (default /tmp/nugget-rush-web) and, with
# --serve, serves it on http://127.0.0.1:8080/. The asset package comes from a desktop
# build tree (DESKTOP_BUILD, default /tmp/nugget-rush-desktop), configured here if missing
# and brought up to date on every run, which also checks it against the game's asset names.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-/tmp/nugget-rush-web}
DESKTOP_BUILD=${DESKTOP_BUILD:-/tmp/nugget-rush-desktop}
# The "web" preset is configured from the root, where relative folders would move.
case $BUILD in /*) ;; *) BUILD=$PWD/$BUILD ;; esac
case $DESKTOP_BUILD in /*) ;; *) DESKTOP_BUILD=$PWD/$DESKTOP_BUILD ;; esac
# The preset compiles with the toolchain file this names; by default emscripten's own.
EMSCRIPTEN_TOOLCHAIN=${EMSCRIPTEN_TOOLCHAIN:-$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake}
export EMSCRIPTEN_TOOLCHAIN
# emscripten's tools need the modules of Debian's Node.js packages (acorn; the preset sets
# the same); its frozen cache must stay as the package left it, so EM_CACHE is not set.
export NODE_PATH=/usr/share/nodejs

if [ ! -f "$DESKTOP_BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$DESKTOP_BUILD" -G Ninja -DNR_BUILD_TESTS=OFF -DNR_BUILD_BENCH=OFF
fi
cmake --build "$DESKTOP_BUILD" --target nr_assets
# A folder configured from another source folder (web/ on its own, as before the preset)
# starts afresh.
fresh=""
if [ -f "$BUILD/CMakeCache.txt" ] &&
    ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$ROOT" "$BUILD/CMakeCache.txt"; then
    fresh=--fresh
fi
cd "$ROOT"
cmake --preset web $fresh -B "$BUILD" -DNR_WEB_ASSETS="$DESKTOP_BUILD/assets"
cmake --build "$BUILD"
echo "built: $BUILD/site"
if [ "${1:-}" = "--serve" ]; then
    cd "$BUILD/site" && exec python3 -m http.server 8080 --bind 127.0.0.1
fi

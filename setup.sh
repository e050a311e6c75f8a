#!/bin/sh
# Installs what is missing, builds, and then plays the game or runs every test.
#   ./setup.sh play    build the release game and start it
#   ./setup.sh test    build with warnings as errors and run every test, then the
#                      browser build and its test in headless Chromium, then the
#                      sanitizer build's tests
#   ./setup.sh web     build the browser version and serve it on http://127.0.0.1:8080/
set -eu
cd "$(dirname "$0")"

PACKAGES="build-essential cmake ninja-build pkg-config
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
libpugixml-dev librsvg2-dev libcairo2-dev libjpeg-dev libpng-dev libstb-dev fonts-lobster
libcurl4-openssl-dev ca-certificates
librsvg2-bin libgtest-dev libgmock-dev libbenchmark-dev openssl python3
xvfb xauth xdotool imagemagick
emscripten chromium nodejs"

install_missing() {
    missing=""
    for package in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
            missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}

jobs=$(nproc 2>/dev/null || echo 2)

case "${1:-}" in
play)
    install_missing
    cmake --preset release
    cmake --build --preset release -j "$jobs"
    exec ./build/release/nugget-rush
    ;;
test)
    install_missing
    cmake --preset ci
    cmake --build --preset ci -j "$jobs"
    ctest --preset ci -j "$jobs"
    BUILD=build/web DESKTOP_BUILD=build/ci web/build.sh
    node --experimental-websocket web/test/browser-test.mjs build/web/site \
        --game build/ci/nugget-rush --out build/web/test
    node --experimental-websocket web/test/check-fetch.mjs build/web/site
    node --experimental-websocket web/test/offline-test.mjs build/web/site
    cmake --preset debug-asan
    cmake --build --preset debug-asan -j "$jobs"
    ctest --preset debug-asan -j "$jobs"
    ;;
web)
    install_missing
    BUILD=build/web DESKTOP_BUILD=build/web-assets exec web/build.sh --serve
    ;;
*)
    echo "usage: ./setup.sh play | test | web" >&2
    exit 2
    ;;
esac

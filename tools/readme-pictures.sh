#!/bin/bash
# The README's pictures of the game (the menu, a mine, the shop), made anew from the
# headless driver so that they show the game as it is:
#
#   tools/readme-pictures.sh GAME
#
# GAME is a built nugget-rush. Writes docs/pictures/menu.png, mine.png and shop.png at half
# the design size. Run it after a change to the art and commit the pictures with it.
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 GAME" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/tools/screen-pictures.sh" "$1" "$work" >/dev/null
mkdir -p "$root/docs/pictures"
for pair in menu:menu play:mine shop:shop; do
    convert "$work/${pair%%:*}.png" -resize 480x320 -strip "$root/docs/pictures/${pair##*:}.png"
done
echo "docs/pictures: menu.png mine.png shop.png"

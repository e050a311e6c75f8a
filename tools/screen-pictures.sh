#!/bin/bash
# A picture of every screen and dialog of the game, made by the headless driver, and one
# sheet of them all, for looking the game over after a change to its art or its layouts:
#
#   tools/screen-pictures.sh GAME OUTDIR
#
# GAME is a built nugget-rush (its asset package beside it). Each screen is reached from a
# fresh data directory by the script in its line below, as a player would (taps, keys) or
# through the driver's test hooks (level, money, save), then drawn with `screenshot`.
# Writes OUTDIR/NAME.png for each and OUTDIR/screens.png, the sheet (ImageMagick's montage,
# labelled in the game's own font). Exits 1 when a script does not reach its screen.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 GAME OUTDIR" >&2
    exit 2
fi
game=$(realpath "$1")
out=$2
font=$(dirname "$game")/assets/fonts/HoboStd.ttf
mkdir -p "$out"

# Name, the scene and dialog the state must show (- for none), and the script (\n between
# lines). Coordinates are design points: the menu's settings button, Play, the pause
# dialog's Instruction and Save Game, the next-level screen's Shop Game. The save that fails
# is given a file where its data directory should be.
readonly kToShop='money 100000\nlevel 1\nframes 40\nadvance 61\nframes 90'
screens=(
    "menu        menu        -           frames 60"
    "settings    menu        setting     frames 60\ntap 908 588\nframes 60"
    "exit        menu        exit        frames 60\nkey back\nframes 60"
    "controls    menu        -           frames 60\nkey f1\nframes 30"
    "load        menu        load_resume level 3\nframes 60\nsave\nframes 60\ntap 735 310\nframes 60"
    "goal        goal        -           frames 60\ntap 735 310\nframes 60"
    "play        play        -           level 1\nframes 120"
    "pause       play        pause       level 1\nframes 60\nkey back\nframes 60"
    "save_failed play        save_failed level 1\nframes 60\nkey back\nframes 60\ntap 480 154\nframes 60"
    "instruction play        instruction level 1\nframes 60\nkey back\nframes 60\ntap 480 324\nframes 60"
    "next_level  next_level  -           $kToShop"
    "shop        shop        -           $kToShop\ntap 480 255\nframes 90"
    "shop_exit   shop        exit_shop   $kToShop\ntap 480 255\nframes 90\nkey back\nframes 60"
    "game_over   game_over   -           level 1\nframes 40\nadvance 61\nframes 90"
    "win         win         -           money 100000000\nlevel 45\nframes 40\nadvance 61\nframes 90"
)

pictures=()
for entry in "${screens[@]}"; do
    read -r name scene dialog script <<<"$entry"
    work=$(mktemp -d)
    data=$work
    if [[ $name == save_failed ]]; then
        data=$work/not-a-folder
        touch "$data"
    fi
    state=$(printf '%b\nstate\nscreenshot %s\n' "$script" "$out/$name.png" |
        "$game" --headless --seed 1 --data-dir "$data" 2>/dev/null | tail -1)
    rm -rf "$work"
    [[ $dialog == - ]] && dialog=null || dialog="\"$dialog\""
    if [[ $state != *"\"scene\": \"$scene\""* || $state != *"\"dialog\": $dialog,"* ]]; then
        echo "$name: the script did not reach the $scene scene with dialog $dialog: $state" >&2
        exit 1
    fi
    pictures+=("$out/$name.png")
done
montage -font "$font" -pointsize 20 -label '%t' "${pictures[@]}" -tile 4x \
    -geometry 480x320+4+4 "$out/screens.png"
echo "$out/screens.png: ${#pictures[@]} screens"

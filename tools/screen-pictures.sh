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

# Name, the seed, the scene and dialog the state must show (- for none), and the script (\n
# between lines). Coordinates are design points: the menu's settings button, Play, the
# pause dialog's Instruction and Save Game, the instruction pages' Next, the next-level
# screen's Shop Game, the shop's dynamite. The save that fails is given a file where its
# data directory should be, and the one that fails in the system's own words a link that
# leads to itself. The "_most" screens hold the largest values each can show (the most
# money a game holds, the last level, its goal), for texts that run out of their boxes; the
# shop's seed is one that puts the dynamite, whose description is the longest, on the desk.
# The panels answer the star, More Game and the trophy; the demo comes after half a minute
# of the bare menu.
readonly kToShop='money 100000\nlevel 1\nframes 40\nadvance 61\nframes 90'
readonly kMost='money 999999999\ndynamite 0'
readonly kToShopMost="$kMost\nlevel 44\nframes 40\nadvance 61\nframes 90"
readonly kPause='level 1\nframes 60\nkey back\nframes 60'
readonly kTrophy='frames 60\ntap 908 588\nframes 60\ntap 410 460\nframes 10'
# Ten games lost on the last level with growing money, back to the menu after each: a full
# best scores board.
kTenGames=''
for n in 1 2 3 4 5 6 7 8 9 10; do
    kTenGames+="money $((n * 12345))\nlevel 45\nframes 40\nadvance 61\nframes 90\ntap 480 235\nframes 60\n"
done
readonly kTenGames
screens=(
    "menu              1 menu        -           frames 60"
    "settings          1 menu        setting     frames 60\ntap 908 588\nframes 60"
    "exit              1 menu        exit        frames 60\nkey back\nframes 60"
    "controls          1 menu        -           frames 60\nkey f1\nframes 30"
    "rating            1 menu        about_rating frames 60\ntap 50 590\nframes 10"
    "more_games        1 menu        about_more_games frames 60\ntap 908 588\nframes 60\ntap 480 180\nframes 10"
    "best_scores       1 menu        best_scores $kTrophy"
    "best_scores_full  1 menu        best_scores ${kTenGames}$kTrophy"
    "demo              1 play        -           frames 1900\nframes 300"
    "load              1 menu        load_resume level 3\nframes 60\nsave\nframes 60\ntap 735 310\nframes 60"
    "load_most         1 menu        load_resume $kMost\nlevel 45\nframes 60\nsave\nframes 60\ntap 735 310\nframes 60"
    "game_saved        1 menu        -           level 1\nframes 60\nsave\nframes 40"
    "goal              1 goal        -           frames 60\ntap 735 310\nframes 60"
    "play              1 play        -           level 1\nframes 120"
    "play_most         1 play        -           $kMost\nlevel 45\nframes 120"
    "amount_flying     1 play        -           $kMost\nlevel 45\nframes 40\nautoplay on\nframes 132"
    "last_seconds      1 play        -           $kMost\nlevel 45\nframes 40\nadvance 52"
    "pause             1 play        pause       $kPause"
    "save_failed       1 play        save_failed $kPause\ntap 480 154\nframes 60"
    "save_failed_words 1 play        save_failed $kPause\ntap 480 154\nframes 60"
    "instruction       1 play        instruction $kPause\ntap 480 324\nframes 60"
    "instruction_2     1 play        instruction $kPause\ntap 480 324\nframes 60\ntap 480 172\nframes 60"
    "instruction_3     1 play        instruction $kPause\ntap 480 324\nframes 60\ntap 480 172\nframes 60\ntap 480 172\nframes 60"
    "next_level        1 next_level  -           $kToShop"
    "next_level_most   1 next_level  -           $kToShopMost"
    "shop              1 shop        -           $kToShop\ntap 480 255\nframes 90"
    "shop_most         2 shop        -           $kToShopMost\ntap 480 255\nframes 90\ntap 125 260\nframes 30"
    "shop_exit         1 shop        exit_shop   $kToShop\ntap 480 255\nframes 90\nkey back\nframes 60"
    "game_over         1 game_over   -           level 1\nframes 40\nadvance 61\nframes 90"
    "game_over_most    1 game_over   -           money 148055\nlevel 45\nframes 40\nadvance 61\nframes 90"
    "win               1 win         -           $kMost\nlevel 45\nframes 40\nadvance 61\nframes 90"
)

pictures=()
for entry in "${screens[@]}"; do
    read -r name seed scene dialog script <<<"$entry"
    work=$(mktemp -d)
    data=$work
    if [[ $name == save_failed ]]; then
        data=$work/not-a-folder
        touch "$data"
    elif [[ $name == save_failed_words ]]; then
        data=$work/loop
        ln -s "$data" "$data"
    fi
    state=$(printf '%b\nstate\nscreenshot %s\n' "$script" "$out/$name.png" |
        "$game" --headless --seed "$seed" --data-dir "$data" 2>/dev/null | tail -1)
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

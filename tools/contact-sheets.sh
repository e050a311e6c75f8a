#!/usr/bin/env bash
# Contact sheets of the mines: for each of the eight play backgrounds, the 45 levels shown on
# it, each as the player sees it just after the fade in, on one picture. They are for looking
# at the art: a target that sits on or under a background's prop, or does not read on it,
# shows at a glance.
#
#   tools/contact-sheets.sh GAME OUT_DIR
#
# GAME is the nugget-rush binary (its asset package next to it, as the build leaves it).
# OUT_DIR gets mine-1.png to mine-8.png (9 × 5 levels each) and the full-size screenshots
# as shots/mine-N/NN.png (NN: the level), then every screen and dialog in screens/ with
# their sheet screens/screens.png (tools/screen-pictures.sh). Needs ImageMagick's montage.
#
# A play scene picks its background with the first draw of the game's random generator, so
# a `level` command at the start of a run shows the background its seed picks. The script
# finds one seed per background (asking the driver's `tree` which picture the field shows),
# then runs each level with it and checks again that the screenshot is of that background.
# NR_JOBS (default 6) runs that many games side by side.
set -euo pipefail

usage() {
    echo "usage: $0 GAME OUT_DIR" >&2
    exit 2
}

[ $# -eq 2 ] || usage
game=$(realpath "$1")
out=$2
jobs=${NR_JOBS:-6}
levels=45
mines=8
[ -x "$game" ] || {
    echo "$0: '$1' is not an executable" >&2
    exit 2
}
command -v montage >/dev/null || {
    echo "$0: ImageMagick's montage is not installed" >&2
    exit 2
}

# The captions are set in the game's own font, from its asset package.
font=$(dirname "$game")/assets/fonts/HoboStd.ttf
[ -f "$font" ] || {
    echo "$0: no asset package next to '$1'" >&2
    exit 2
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Prints the number of the background that a run of `level LEVEL` with SEED shows, and
# saves the screenshot at SHOT when one is given.
background_of() {
    local seed=$1 level=$2 shot=${3:-}
    local data="$work/data-$seed-$level"
    {
        echo "level $level"
        echo "frames 32"
        echo "tree"
        [ -z "$shot" ] || echo "screenshot $shot"
    } >"$data.txt"
    if ! "$game" --headless --seed "$seed" --data-dir "$data" --script "$data.txt" \
        >"$data.out" 2>"$data.err"; then
        echo "contact-sheets: level $level with seed $seed failed: $(cat "$data.err")" >&2
        return 1
    fi
    grep -o '"Image/bgPlay_[0-9]*\.jpg"' "$data.out" | grep -o '[0-9]\+' | head -n 1 || true
}

declare -A seed_of=()
found=0
for ((seed = 1; found < mines; ++seed)); do
    if ((seed > 1000)); then
        echo "$0: no seed up to 1000 shows every background" >&2
        exit 1
    fi
    mine=$(background_of "$seed" 1)
    [ -n "$mine" ] || {
        echo "$0: the play scene shows no background picture" >&2
        exit 1
    }
    if [ -z "${seed_of[$mine]:-}" ]; then
        seed_of[$mine]=$seed
        found=$((found + 1))
    fi
done

# One line per screenshot: the mine, its seed, the level.
for ((mine = 1; mine <= mines; ++mine)); do
    mkdir -p "$out/shots/mine-$mine"
    for ((level = 1; level <= levels; ++level)); do
        echo "$mine ${seed_of[$mine]} $level"
    done
done >"$work/shots.txt"

export -f background_of
export game work out
# Each job prints a line only when its screenshot shows another background than asked for.
# shellcheck disable=SC2016 # the job's own shell expands its arguments
xargs -P "$jobs" -L 1 bash -c '
    shot=$(printf "%s/shots/mine-%d/%02d.png" "$out" "$0" "$2")
    seen=$(background_of "$1" "$2" "$shot")
    [ "$seen" = "$0" ] || echo "level $2 with seed $1 shows background ${seen:-none}, not $0"
' <"$work/shots.txt" >"$work/wrong.txt"
if [ -s "$work/wrong.txt" ]; then
    cat "$work/wrong.txt" >&2
    exit 1
fi

for ((mine = 1; mine <= mines; ++mine)); do
    montage -label 'Level %t' "$out/shots/mine-$mine"/*.png -tile 9x5 \
        -geometry 320x213+4+4 -background '#202020' -fill white -font "$font" -pointsize 20 \
        -title "Image/bgPlay_$mine.jpg" "$out/mine-$mine.png"
    echo "$out/mine-$mine.png (seed ${seed_of[$mine]})"
done
"$(dirname "$0")/screen-pictures.sh" "$game" "$out/screens"

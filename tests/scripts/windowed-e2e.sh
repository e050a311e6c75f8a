#!/bin/bash
# The real window under a virtual display, driven by real pointer and key events: start,
# click Play, wait for the goal screen and the play scene, launch the claw, open the pause
# dialog with Escape and close it with Resume. After each step the display is captured until
# it shows what the headless driver's screenshot of the same step on the same seed shows, so
# a slow or loaded machine takes longer but gives the same answer.
#
#   windowed-e2e.sh GAME WORKDIR
#
# Needs xvfb-run, xdotool and ImageMagick (import, convert); without them it exits 77, which
# ctest reports as skipped. The pictures of every step stay in WORKDIR for a look afterwards.
set -euo pipefail

readonly kSkip=77
readonly kWidth=960
readonly kHeight=640
readonly kSeed=1
# The root-mean-square difference (0 to 1) of the two pictures shrunk to an eighth, so the
# swinging claw and the window's frames that differ from the driver's count little and a
# wrong screen a lot: matching steps stay near 0.01, neighbouring screens are 0.28 to 0.42 apart.
readonly kTolerance=0.04
readonly kShrink=120x80
# Below this the field did not change: a claw left swinging moves it by 0.0002, a launched
# one by 0.007.
readonly kNoChange=0.003

if [[ $# -ne 2 ]]; then
    echo "usage: $0 GAME WORKDIR" >&2
    exit 2
fi
game=$(realpath "$1")
work=$2

for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit "$kSkip"
    fi
done

# The rest runs inside the virtual display, one screen exactly the window's size, so the
# window sits at the origin and the root picture is the window.
if [[ -z "${NR_E2E_DISPLAY:-}" ]]; then
    NR_E2E_DISPLAY=1 exec xvfb-run -a -s "-screen 0 ${kWidth}x${kHeight}x24" "$0" "$game" "$work"
fi

# The steps as name, input, seconds to wait before the picture. Input positions are design
# points (origin bottom-left, y up), as the driver takes them.
steps=(
    "menu   none          1.0"
    "goal   click:735:310 1.0"
    "play   none          3.0"
    "launch click:480:320 0.4"
    "pause  key:back      1.0"
    "resume click:480:494 0.6"
)

rm -rf "$work"
mkdir -p "$work"
cd "$work"

headlessScript() {
    local name input wait
    for step in "${steps[@]}"; do
        read -r name input wait <<<"$step"
        case $input in
        click:*) IFS=: read -r _ x y <<<"$input" && echo "tap $x $y" ;;
        key:back) echo "key back" ;;
        esac
        echo "advance $wait"
        echo "screenshot $work/headless-$name.png"
    done
}

headlessScript >steps.txt
"$game" --headless --seed "$kSeed" --data-dir "$work/headless-data" --script steps.txt >/dev/null

export SDL_AUDIODRIVER=dummy
"$game" --seed "$kSeed" --data-dir "$work/window-data" 2>window.log &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
if ! timeout 10 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null; then
    echo "FAIL: no window appeared" >&2
    cat window.log >&2
    exit 1
fi

distance() {
    convert "$1" "$2" -alpha off -resize "$kShrink!" -metric RMSE -compare \
        -format "%[distortion]" info:
}

# How much a step changed the field below the miner, where the swinging claw does not
# reach: a launched claw's rope, a scene or a dialog coming or going. Both pictures come
# from the same renderer, so this holds across the window's and the driver's drawing.
fieldChange() {
    convert "$1" "$2" -alpha off -crop "${kWidth}x480+0+160" +repage -resize 240x120! \
        -metric RMSE -compare -format "%[distortion]" info:
}

above() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'
}

# The step's picture against the driver's: prints the figures and "ok", or what is wrong and
# fails.
stepVerdict() {
    local name=$1 previous=$2 same change="-" windowChange driverChange
    same=$(distance "window-$name.png" "headless-$name.png")
    # An input that went nowhere leaves the field as it was, where the driver's changed.
    if [[ -n $previous ]]; then
        windowChange=$(fieldChange "window-$previous.png" "window-$name.png")
        driverChange=$(fieldChange "headless-$previous.png" "headless-$name.png")
        change=$(printf '%.4f/%.4f' "$windowChange" "$driverChange")
    fi
    local figures
    figures=$(printf '%-8.4f %-15s' "$same" "$change")
    if above "$same" "$kTolerance"; then
        echo "$figures FAIL: differs from the driver's picture"
        return 1
    elif [[ -n $previous ]] && above "$driverChange" "$kNoChange" &&
        above "$driverChange" "$(awk -v w="$windowChange" 'BEGIN { print 2 * w }')"; then
        echo "$figures FAIL: the window hardly changed after the step"
        return 1
    else
        echo "$figures ok"
    fi
}

# Each step: its input, then at least its wait (the game's clock runs no faster than the real
# one, so the window is then no further on than the driver's picture), then a capture every
# moment until the window shows what the driver's picture of the step shows. A loaded machine
# only makes the window slower to get there; a step that never gets there within
# kStepBudget seconds fails.
readonly kStepBudget=20
failed=0
previous=""
printf '%-7s %-8s %-15s %s\n' step distance "field change" verdict
for step in "${steps[@]}"; do
    read -r name input wait <<<"$step"
    case $input in
    click:*)
        IFS=: read -r _ x y <<<"$input"
        xdotool mousemove "$x" $((kHeight - y)) click 1
        ;;
    key:back) xdotool key Escape ;;
    esac
    sleep "$wait"
    deadline=$((SECONDS + kStepBudget))
    while :; do
        import -window root "window-$name.png"
        matched=1
        verdict=$(stepVerdict "$name" "$previous") || matched=0
        if [[ $matched -eq 1 || $SECONDS -ge $deadline ]]; then
            break
        fi
        sleep 0.1
    done
    printf '%-7s %s\n' "$name" "$verdict"
    if [[ $matched -eq 0 ]]; then
        failed=1
        break
    fi
    previous=$name
done

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT
if [[ $status -ne 0 ]]; then
    echo "FAIL: the window exited with status $status" >&2
    cat window.log >&2
    exit 1
fi
exit "$failed"

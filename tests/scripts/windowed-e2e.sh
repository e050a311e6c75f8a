#!/bin/bash
# The real window under a virtual display, driven by real pointer and key events: start,
# click Play, wait for the goal screen and the play scene, launch the claw, open the pause
# dialog with Escape and close it with Resume, open the controls list with F1 (over the pause
# dialog) and close it with Escape, resume, pause with P and resume. After each step the display is captured until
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
# The window's claw goes out at the real moment of its swing that the click meets, not at the
# driver's frame, so once it is out the two fields drift apart (up to 0.06 seen on a loaded
# machine, where the claw went another way and caught a nugget): the steps in play after the
# launch get a wider margin, still far below a wrong screen's.
readonly kMovingTolerance=0.1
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

# The steps as name, input, seconds to wait before the picture, and the margin of its
# picture. Input positions are design points (origin bottom-left, y up), as the driver takes
# them.
steps=(
    "menu   none          1.0 $kTolerance"
    "goal   click:735:310 1.0 $kTolerance"
    "play   none          3.0 $kTolerance"
    "launch click:480:320 0.4 $kMovingTolerance"
    "pause  key:back      1.0 $kTolerance"
    "resume click:480:494 0.6 $kMovingTolerance"
    "help   key:f1        1.0 $kMovingTolerance"
    "unhelp key:back      1.0 $kMovingTolerance"
    "again  click:480:494 0.6 $kMovingTolerance"
    "pausep key:p         1.0 $kMovingTolerance"
    "onward click:480:494 0.6 $kMovingTolerance"
)

# The key the display is sent for each key name of the driver's that the steps use.
xKey() {
    case $1 in
    back) echo Escape ;;
    p) echo p ;;
    f1) echo F1 ;;
    *)
        echo "windowed-e2e.sh: no display key for the driver's key '$1'" >&2
        exit 2
        ;;
    esac
}

rm -rf "$work"
mkdir -p "$work"
cd "$work"

headlessScript() {
    local name input wait
    for step in "${steps[@]}"; do
        read -r name input wait _ <<<"$step"
        case $input in
        click:*) IFS=: read -r _ x y <<<"$input" && echo "tap $x $y" ;;
        key:*) echo "key ${input#key:}" ;;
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

# The step's picture against the driver's, within `tolerance`: prints the figures and "ok",
# or what is wrong and fails.
stepVerdict() {
    local name=$1 previous=$2 tolerance=$3 same change="-" windowChange driverChange
    same=$(distance "window-$name.png" "headless-$name.png")
    # An input that went nowhere leaves the field as it was, where the driver's changed.
    if [[ -n $previous ]]; then
        windowChange=$(fieldChange "window-$previous.png" "window-$name.png")
        driverChange=$(fieldChange "headless-$previous.png" "headless-$name.png")
        change=$(printf '%.4f/%.4f' "$windowChange" "$driverChange")
    fi
    local figures
    figures=$(printf '%-8.4f %-15s' "$same" "$change")
    if above "$same" "$tolerance"; then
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

# Each step: its input at its time from the start (as the driver's script has it, unless an
# earlier step ran late, which moves the later ones on), then its wait (the game's clock runs no faster than the
# real one, so the window is then no further on than the driver's picture), then a capture
# every moment until the window shows what the driver's picture of the step shows. A loaded
# machine only makes the window slower to get there; a step that never gets there within
# kStepBudget seconds fails.
readonly kStepBudget=20
start=$EPOCHREALTIME
sleepUntil() {
    sleep "$(awk -v s="$start" -v at="$1" -v now="$EPOCHREALTIME" \
        'BEGIN { d = s + at - now; print (d > 0 ? d : 0) }')"
}
failed=0
previous=""
at=0
printf '%-7s %-8s %-15s %s\n' step distance "field change" verdict
for step in "${steps[@]}"; do
    read -r name input wait tolerance <<<"$step"
    sleepUntil "$at"
    case $input in
    click:*)
        IFS=: read -r _ x y <<<"$input"
        xdotool mousemove "$x" $((kHeight - y)) click 1
        ;;
    key:*) xdotool key "$(xKey "${input#key:}")" ;;
    esac
    at=$(awk -v a="$at" -v w="$wait" -v s="$start" -v now="$EPOCHREALTIME" \
        'BEGIN { late = now - s; print (a > late ? a : late) + w }')
    sleepUntil "$at"
    deadline=$((SECONDS + kStepBudget))
    while :; do
        import -window root "window-$name.png"
        matched=1
        verdict=$(stepVerdict "$name" "$previous" "$tolerance") || matched=0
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

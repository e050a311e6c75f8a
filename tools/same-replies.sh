#!/bin/bash
# Whether two builds of the game behave the same, for a change meant to move code without
# changing what the game does:
#
#   tools/same-replies.sh BEFORE AFTER
#
# BEFORE and AFTER are built nugget-rush binaries (each with its asset package beside it).
# Both run the same fixed-seed scripts through the headless driver from fresh data
# directories: the autoplayer through half an hour of play with its state, sounds and
# messages every 15 s; five levels with a tap, a stick, the pause dialog and the Back key,
# each with a screenshot; the random player with its state after every ten events; the
# driver's every-command script. Prints the first differences and exits 1 when any reply,
# exit status or picture differs; exits 0 when all are byte-identical.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 BEFORE AFTER" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -r "$work"' EXIT
mkdir "$work/scripts"

{
    echo "autoplay on"
    for _ in $(seq 1 120); do printf 'frames 900\nstate\nsounds\nmessages\n'; done
    printf 'tree\nsettings\nquit\n'
} >"$work/scripts/autoplay.txt"
{
    for level in 3 12 20 33 45; do
        printf 'level %s\ndynamite 4\nframes 60\nstate\ntap 480 320\nframes 40\nkey d\n' "$level"
        printf 'frames 200\nstate\nsounds\nscreenshot SHOTS/level%s.png\nautoplay on\n' "$level"
        printf 'frames 1500\nstate\nautoplay off\nkey p\nframes 30\nstate\nkey back\n'
        printf 'frames 30\ntree\n'
    done
    echo quit
} >"$work/scripts/levels.txt"
{
    for _ in $(seq 1 40); do printf 'monkey 10\nstate\nsounds\n'; done
    echo quit
} >"$work/scripts/monkey.txt"
cp "$root/tests/scripts/every-command.txt" "$work/scripts/every-command.txt"

replies() {
    local game=$1 out=$2
    mkdir -p "$out/shots"
    for seed in 7 12345; do
        for script in "$work"/scripts/*.txt; do
            local name data
            name=$(basename "$script" .txt)
            data=$(mktemp -d "$work/data.XXXXXX")
            sed "s#SHOTS#$out/shots#" "$script" >"$data/script.txt"
            "$game" --headless --seed "$seed" --data-dir "$data" --script "$data/script.txt" \
                >"$out/$name-$seed.out" 2>&1 || echo "exit $?" >>"$out/$name-$seed.out"
            sed -i "s#$out#OUT#g" "$out/$name-$seed.out"
            rm -r "$data"
        done
    done
}

replies "$(realpath "$1")" "$work/before"
replies "$(realpath "$2")" "$work/after"
if diff -r "$work/before" "$work/after" >"$work/differences"; then
    echo "same: every reply, exit status and picture is byte-identical"
    exit 0
fi
head -40 "$work/differences"
exit 1

#!/usr/bin/env bash
# The soak test: the headless game played by its random player (--monkey) for a total number
# of events, in runs against one data directory, quitting and starting the program again
# between runs so that every run starts from whatever the last one saved. A run that exits
# with anything but 0 (a crash, a sanitizer report, a broken invariant: status 3) fails the
# soak, and so does a saved game that no longer loads: after each run that leaves one, a
# copy of the data directory is resumed through the driver's `resume` and played a little.
#
#   bench/soak.sh GAME [EVENTS] [EVENTS_PER_RUN] [SEED]
#
# GAME is the nugget-rush binary; EVENTS defaults to 2000000, EVENTS_PER_RUN to 10000, SEED
# (of the first run; run i uses SEED + i) to 1. The random player quits through the exit
# dialog now and then, which ends a run early; the next run goes on with the events left.
# Every fourth run first jumps into a level with some money and dynamite (the driver's test
# hooks), half of them with the level's time run out and its goal met, so that later levels,
# the shop and its between-levels save get played too.
#
# NR_SOAK_LANES (default 1) splits the events over that many soaks side by side, each with
# its own data directory and seeds (lane i from SEED + i * 1000000), to use more cores.
# NR_SOAK_SCALE, a whole number, divides EVENTS (for slow builds such as the sanitizer one).
# NR_SOAK_WORK names the working directory (default: a new temporary one, removed after a
# soak that passed). On a failure the data directory as the failing run found it is kept,
# and the exact command that repeats the failure is printed.
set -u

usage() {
    echo "usage: $0 GAME [EVENTS] [EVENTS_PER_RUN] [SEED]" >&2
    exit 2
}

if [ $# -lt 1 ] || [ $# -gt 4 ]; then
    usage
fi
game=$1
total=${2:-2000000}
per_run=${3:-10000}
seed=${4:-1}
scale=${NR_SOAK_SCALE:-1}
lanes=${NR_SOAK_LANES:-1}
for number in "$total" "$per_run" "$seed" "$scale" "$lanes"; do
    [[ $number =~ ^[0-9]+$ ]] || usage
done
if [ "$per_run" -eq 0 ] || [ "$scale" -eq 0 ] || [ "$lanes" -eq 0 ]; then
    usage
fi
[ -x "$game" ] || { echo "soak: '$game' is not an executable" >&2; exit 2; }
total=$((total / scale))
work=${NR_SOAK_WORK:-$(mktemp -d "${TMPDIR:-/tmp}/nr-soak.XXXXXX")}

has_saved_game() {
    grep -A1 -E '<key>IS_SAVE_(GAME|SCENE_SHOP)</key>' "$1/settings.plist" 2>/dev/null |
        grep -q '<integer>1</integer>'
}

# A run that quit from the menu leaves the saved game as it found it; one check is enough.
saved_game_changed() {
    local file
    for file in settings.plist game_data.plist; do
        cmp -s "$1/$file" "$2/$file" || return 0
    done
    return 1
}

# A jump-in run: the level and game-wide values drawn from its seed. Every other one holds
# more money than any goal and lets the level's time run out first, so that the random
# player starts on the way to the shop. The jump fades out of the main menu, whose buttons
# no player could tap once a level is on its way, so the random player starts only once
# the level has come in.
jump_in_script() {
    local run_seed=$1 events=$2 passed=$3 wait=1
    [ "$passed" -eq 0 ] || wait=62
    printf 'frames 1\nmoney %d\ndynamite %d\nlevel %d\nadvance %d\nmonkey %d\n' \
        $((run_seed * 7919 % 30000 + passed * 1000000)) $((run_seed % 5)) \
        $((1 + run_seed * 7 % 45)) "$wait" "$events"
}

# One soak: `events` events from `first_seed` on, in `dir`. Exits 1 on a failure.
soak_lane() {
    local name=$1 events_left=$2 first_seed=$3 dir=$4
    local data=$dir/data before=$dir/before check=$dir/check checked=$dir/checked
    local sent=0 runs=0 closed=0 resumed=0 started events run_seed script command out status
    local done_events
    fail() {
        echo "soak$name: FAILED: $1" >&2
        echo "soak$name: the data directory as the run found it: $before" >&2
        echo "soak$name: repeat with: rm -rf /tmp/nr-repro && cp -a $before /tmp/nr-repro && $2" >&2
        exit 1
    }
    # Resumes the saved game in a copy of the data directory: the resume must work, lead
    # into the play scene or the shop, and the first moments there keep every invariant.
    check_saved_game() {
        local probe='resume\nadvance 4\nstate\nmonkey 10\n'
        rm -rf "$check" && cp -a "$data" "$check"
        out=$(printf '%b' "$probe" | "$game" --headless --seed "$run_seed" --data-dir "$check" 2>&1)
        status=$?
        if [ $status -ne 0 ] ||
            ! grep -q -E '^\{"frame": [0-9]+, "scene": "(play|shop)"' <<<"$out"; then
            echo "$out" | cut -c1-400 >&2
            rm -rf "$before" && cp -a "$data" "$before"
            fail "the saved game left by run $runs does not load (status $status)" \
                "printf '$probe' | $game --headless --seed $run_seed --data-dir /tmp/nr-repro"
        fi
    }
    rm -rf "$dir" && mkdir -p "$data" "$checked"
    started=$(date +%s)
    while [ "$sent" -lt "$events_left" ]; do
        events=$((events_left - sent < per_run ? events_left - sent : per_run))
        run_seed=$((first_seed + runs))
        rm -rf "$before" && cp -a "$data" "$before"
        if [ $((runs % 4)) -eq 3 ]; then
            script=$(jump_in_script "$run_seed" "$events" $((runs / 4 % 2)))
            command="printf '${script//$'\n'/\\n}\\n' | $game --headless --seed $run_seed"
            command+=" --data-dir /tmp/nr-repro"
            out=$(printf '%s\n' "$script" |
                "$game" --headless --seed "$run_seed" --data-dir "$data" 2>&1)
        else
            command="$game --headless --seed $run_seed --data-dir /tmp/nr-repro --monkey $events"
            out=$("$game" --headless --seed "$run_seed" --data-dir "$data" --monkey "$events" 2>&1)
        fi
        status=$?
        if [ $status -ne 0 ]; then
            echo "$out" | tail -n 40 | cut -c1-400 >&2
            fail "run $runs (seed $run_seed, $events events) exited with status $status" "$command"
        fi
        done_events=$(sed -n 's/^{"events": \([0-9]*\), .*/\1/p' <<<"$out" | tail -n 1)
        [ -n "$done_events" ] || fail "run $runs printed no monkey reply" "$command"
        # A run that closed before its first event would never end the soak.
        [ "$done_events" -gt 0 ] || done_events=1
        grep -q '"game_closed": true' <<<"$out" && closed=$((closed + 1))
        sent=$((sent + done_events))
        if has_saved_game "$data" && saved_game_changed "$data" "$checked"; then
            check_saved_game
            cp "$data"/*.plist "$checked/"
            resumed=$((resumed + 1))
        fi
        runs=$((runs + 1))
    done
    echo "soak$name: passed: $sent events in $runs runs ($closed closed by the player)," \
        "$resumed saved games resumed, $(($(date +%s) - started)) s"
}

pids=()
for ((lane = 0; lane < lanes; ++lane)); do
    share=$((total / lanes + (lane < total % lanes ? 1 : 0)))
    name=""
    [ "$lanes" -eq 1 ] || name=" lane $lane"
    (soak_lane "$name" "$share" $((seed + lane * 1000000)) "$work/lane-$lane") &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
[ $failed -eq 0 ] || exit 1
[ -n "${NR_SOAK_WORK:-}" ] || rm -rf "$work"

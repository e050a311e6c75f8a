#!/usr/bin/env bash
# The real window's memory over time: the desktop game in a virtual X screen (xvfb-run,
# 1280 × 800), played by its autoplayer from a fresh data directory, its resident memory
# (VmRSS from /proc/PID/status) read every few seconds.
#
#   bench/window-memory.sh GAME SECONDS [RENDERER] [SAMPLES_FILE]
#
# GAME is the nugget-rush binary (its asset package found as it finds it), SECONDS how long
# the game runs, RENDERER the SDL render driver (`software` or `opengl`, set through
# SDL_RENDER_DRIVER; empty: the game's own choice). Every sample goes to SAMPLES_FILE
# (default: a temporary file) as "seconds kB" lines; at the end the script prints the
# highest VmRSS of every minute, the peak (VmHWM) and the last sample, in MB (1000 kB).
# NR_MEMORY_STEP sets the seconds between samples (default 5); NR_MEMORY_WINDOW=WxH opens
# the window at that size (960 × 640 otherwise) on a screen a little larger. The CPU time the
# game (its renderer's threads included) and the X server used per second of play closes
# the report: at 60 frames a second, the cost of 60 frames. Needs xvfb-run; the game's
# sound goes to SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise. The log and
# the data directory stay in the temporary directory named in the report.
set -u

if [ $# -lt 2 ] || [ $# -gt 4 ]; then
    echo "usage: $0 GAME SECONDS [RENDERER] [SAMPLES_FILE]" >&2
    exit 2
fi
game=$1
seconds=$2
renderer=${3:-}
step=${NR_MEMORY_STEP:-5}
[ -x "$game" ] || { echo "window-memory: '$game' is not an executable" >&2; exit 2; }
[[ $seconds =~ ^[0-9]+$ && $step =~ ^[0-9]+$ && $step -gt 0 ]] || {
    echo "window-memory: SECONDS and NR_MEMORY_STEP are whole numbers" >&2
    exit 2
}
work=$(mktemp -d "${TMPDIR:-/tmp}/nr-memory.XXXXXX")
samples=${4:-$work/samples}
: >"$samples"

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
if [ -n "$renderer" ]; then
    export SDL_RENDER_DRIVER=$renderer
fi
screen=1280x800
if [ -n "${NR_MEMORY_WINDOW:-}" ]; then
    [[ $NR_MEMORY_WINDOW =~ ^([0-9]+)x([0-9]+)$ ]] || {
        echo "window-memory: NR_MEMORY_WINDOW is WIDTHxHEIGHT" >&2
        exit 2
    }
    screen=$((BASH_REMATCH[1] + 64))x$((BASH_REMATCH[2] + 64))
    mkdir -p "$work/data"
    cat >"$work/data/window.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>width</key><integer>${BASH_REMATCH[1]}</integer>
    <key>height</key><integer>${BASH_REMATCH[2]}</integer>
    <key>full_screen</key><integer>0</integer>
    <key>keep_proportions</key><integer>0</integer>
</dict>
</plist>
PLIST
fi
xvfb-run -a -s "-screen 0 ${screen}x24" \
    "$game" --autoplay --seed 1 --data-dir "$work/data" >"$work/log" 2>&1 &
runner=$!

# xvfb-run starts the X server in the background, then the game as its own child.
pid=""
for _ in $(seq 100); do
    pid=$(pgrep -n -P "$runner" -f -- "--data-dir $work/data" 2>/dev/null)
    [ -n "$pid" ] && break
    sleep 0.1
done
if [ -z "$pid" ]; then
    echo "window-memory: the game did not start" >&2
    cat "$work/log" >&2
    pkill -P "$runner" -f -- "--data-dir $work/data"
    exit 1
fi

xserver=$(pgrep -n -P "$runner" Xvfb)

# Clock ticks of CPU time (user and system) the process has used so far.
cpuTicks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null
}

start=$(date +%s)
peak=0
gameCpu=0
xCpu=0
while kill -0 "$pid" 2>/dev/null; do
    now=$(($(date +%s) - start))
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    [ -n "$rss" ] && echo "$now $rss" >>"$samples"
    [ -n "$hwm" ] && peak=$hwm
    ticks=$(cpuTicks "$pid")
    [ -n "$ticks" ] && gameCpu=$ticks
    ticks=$(cpuTicks "$xserver")
    [ -n "$ticks" ] && xCpu=$ticks
    [ "$now" -ge "$seconds" ] && break
    sleep "$step"
done
kill "$pid" 2>/dev/null
wait "$runner" 2>/dev/null

echo "renderer: ${renderer:-default}, window ${NR_MEMORY_WINDOW:-960x640}, $(wc -l <"$samples") samples every $step s in $samples (log in $work)"
awk '{ minute = int($1 / 60); if ($2 > top[minute]) top[minute] = $2; last = $2 }
     END { printf "minute  highest VmRSS (MB)\n";
           for (m = 0; m in top; ++m) printf "%6d  %d\n", m, top[m] / 1000;
           printf "last sample: %d MB\n", last / 1000 }' "$samples"
echo "peak (VmHWM): $((peak / 1000)) MB"
hz=$(getconf CLK_TCK)
awk -v game="$gameCpu" -v x="$xCpu" -v hz="$hz" -v wall="$now" 'BEGIN {
    if (wall > 0) printf "CPU per second of play: game %.0f ms, X server %.0f ms\n",
                         1000 * game / hz / wall, 1000 * x / hz / wall }'
grep -i -E "renderer|error|cannot" "$work/log" | head -5

#!/usr/bin/env bash
# frame_times.sh BINARY [SECONDS] [RENDERER] [SONG] [FROM]: plays a song in the real game binary
# at 1920x1080 under a virtual X display for SECONDS (default 60) and prints the distribution of
# its frame times and the cores the game used meanwhile (its CPU time, from /proc/PID/stat, over
# the wall time). RENDERER is SDL's renderer name ("software", "opengl"); empty: the game's own
# choice. SONG is the song played untouched (default 11: no HP, so the run never ends; song 0
# ends on the game-over screen). The figures cover the frames and the CPU time from FROM seconds
# on (default 1: start-up and the first glyphs are left out).
#
#   bench/app/frame_times.sh build/app/gyrelune 60
#   bench/app/frame_times.sh build/app/gyrelune 60 software
#   bench/app/frame_times.sh build/app/gyrelune 25 "" 0 2     # song 0: practice and play
#
# With GYRELUNE_BENCH_LIMITS=1 it fails when the 99th percentile is above 17 ms or a frame
# in the window is above 25 ms.
set -u
bin=$(realpath "$1")
seconds=${2:-60}
renderer=${3:-}
song=${4:-11}
from=${5:-1}
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat >"$data/save.json" <<JSON
{
  "SongDateNum": {"t": "int", "v": $song},
  "isはじめから": {"t": "bool", "v": true},
  "isMobile": {"t": "bool", "v": false}
}
JSON
export GYRELUNE_DATA_DIR=$data GYRELUNE_FRAME_TIMES=$data/frames.txt SDL_AUDIODRIVER=dummy
[ -n "$renderer" ] && export SDL_RENDER_DRIVER=$renderer

# The game's CPU time (user and system, in clock ticks) and the wall time are read at the start
# of the window and at its end, both counted from the moment the game has its window and
# renderer (its first line about them in the log); the window of frames from its first frame.
"$here/../../tests/support/xvfb-test.sh" bash -c '
  cpu() { sed "s/^.*) //" /proc/$1/stat | awk "{ print \$12 + \$13 }"; }
  "$0" --first-scene Game --size 1920x1080 2>"$1/stderr.txt" & pid=$!
  for _ in $(seq 400); do grep -qs "^.*renderer " "$1/gyrelune.log" && break; sleep 0.05; done
  sleep "$3"
  echo "$(cpu $pid) $(date +%s.%N)" >"$1/cpu0.txt"
  sleep "$(echo "$2 - $3" | bc)"
  echo "$(cpu $pid) $(date +%s.%N)" >"$1/cpu1.txt"
  kill -TERM $pid
  wait $pid
' "$bin" "$data" "$seconds" "$from" || { cat "$data/stderr.txt"; exit 1; }

[ -s "$data/frames.txt" ] || { echo "FAIL: no frame times written"; cat "$data/stderr.txt"; exit 1; }
[ -s "$data/cpu1.txt" ] || { echo "FAIL: the game ended before the window did"; cat "$data/stderr.txt"; exit 1; }
cores=$(paste "$data/cpu0.txt" "$data/cpu1.txt" |
        awk -v hz="$(getconf CLK_TCK)" '{ printf "%.2f", ($3 - $1) / hz / ($4 - $2) }')
chosen=$(grep -o "renderer [a-z0-9_]*" "$data/gyrelune.log" 2>/dev/null | head -1 | cut -d" " -f2)
awk -v from="$from" '{ t += $1 / 1000; if (t > from) print $1 }' "$data/frames.txt" | sort -n >"$data/sorted.txt"
awk -v limits="${GYRELUNE_BENCH_LIMITS:-0}" -v renderer="${renderer:-default}" -v chosen="${chosen:-?}" \
    -v cores="$cores" -v from="$from" -v song="$song" '
  { v[++n] = $1; if ($1 > 25) over++ }
  END {
    if (n == 0) { print "FAIL: no frames in the window"; exit 1 }
    p99 = v[int(n * 0.99) + (n * 0.99 > int(n * 0.99))]
    printf "renderer %s (%s), song %d: %d frames after %g s\n", renderer, chosen, song, n, from
    printf "  p50 %.2f ms  p90 %.2f ms  p99 %.2f ms  max %.2f ms  frames over 25 ms: %d  cores %s\n",
           v[int(n * 0.5) + 1], v[int(n * 0.9) + 1], p99, v[n], over + 0, cores
    if (limits == 1 && (p99 > 17 || over > 0)) { print "FAIL: over the limits"; exit 1 }
  }' "$data/sorted.txt"

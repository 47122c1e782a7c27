#!/usr/bin/env bash
# frame_times.sh BINARY [SECONDS] [RENDERER]: plays song 11 (no HP, so the run never ends) in the
# real game binary at 1920x1080 under a virtual X display for SECONDS (default 60) and prints the
# distribution of its frame times. RENDERER is SDL's renderer name ("software"); empty: SDL's
# default. Frames of the first second (start-up, first glyphs) are left out of the figures.
#
#   bench/app/frame_times.sh build/app/gyrelune 60
#   bench/app/frame_times.sh build/app/gyrelune 60 software
#
# With GYRELUNE_BENCH_LIMITS=1 it fails when the 99th percentile is above 17 ms or a frame
# after the first second is above 25 ms.
set -u
bin=$(realpath "$1")
seconds=${2:-60}
renderer=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat >"$data/save.json" <<'JSON'
{
  "SongDateNum": {"t": "int", "v": 11},
  "isはじめから": {"t": "bool", "v": true},
  "isMobile": {"t": "bool", "v": false}
}
JSON
export GYRELUNE_DATA_DIR=$data GYRELUNE_FRAME_TIMES=$data/frames.txt SDL_AUDIODRIVER=dummy
[ -n "$renderer" ] && export SDL_RENDER_DRIVER=$renderer

"$here/../../tests/support/xvfb-test.sh" bash -c '
  "$0" --first-scene Game --size 1920x1080 2>"$1/stderr.txt" & pid=$!
  sleep "$2"
  kill -TERM $pid
  wait $pid
' "$bin" "$data" "$seconds" || { cat "$data/stderr.txt"; exit 1; }

[ -s "$data/frames.txt" ] || { echo "FAIL: no frame times written"; cat "$data/stderr.txt"; exit 1; }
awk '{ t += $1 / 1000; if (t > 1) print $1 }' "$data/frames.txt" | sort -n >"$data/sorted.txt"
awk -v limits="${GYRELUNE_BENCH_LIMITS:-0}" -v renderer="${renderer:-default}" '
  { v[++n] = $1; if ($1 > 25) over++ }
  END {
    if (n == 0) { print "FAIL: no frames after the first second"; exit 1 }
    p99 = v[int(n * 0.99) + (n * 0.99 > int(n * 0.99))]
    printf "renderer %s: %d frames after the first second\n", renderer, n
    printf "  p50 %.2f ms  p90 %.2f ms  p99 %.2f ms  max %.2f ms  frames over 25 ms: %d\n",
           v[int(n * 0.5) + 1], v[int(n * 0.9) + 1], p99, v[n], over + 0
    if (limits == 1 && (p99 > 17 || over > 0)) { print "FAIL: over the limits"; exit 1 }
  }' "$data/sorted.txt"

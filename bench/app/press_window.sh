#!/usr/bin/env bash
# press_window.sh BINARY [RENDERER]: where the window of presses judged good sits against the
# moment the marker is drawn on a vertex, measured from outside the real game binary under a
# virtual X display as a player would: training with one triangle at tempo 160, the screen read
# back from the X server, presses of Z sent through it (XTest). The probe (press_probe, built
# beside the game under build/bench/app) first sweeps offsets from -240 to +200 ms in 20 ms
# steps, then presses 30 times across each edge it found (+-25 ms), one press per loop of 1.5 s
# (about two minutes in all); it prints every press, then the window's edges and centre, the time
# from a press to the changed counter on screen and the spacing of the frames.
# RENDERER is SDL's renderer name ("software"); empty: SDL's default.
#
#   bench/app/press_window.sh build/app/gyrelune
#   bench/app/press_window.sh build/app/gyrelune software
#
# PRESS_PROBE_ARGS passes options to the probe (--from, --to, --step, --repeat, --fine, --span,
# --seed; see bench/app/PressProbe.cpp).
set -u
bin=$(realpath "$1")
renderer=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
probe=$(dirname "$bin")/../bench/app/press_probe
[ -x "$probe" ] || { echo "FAIL: no probe at $probe (build the benchmarks)"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# Training, slot 1 a triangle, tempo 160 (a loop of 1.5 s, half a second from vertex to vertex).
cat >"$data/save.json" <<'JSON'
{
  "isTraining": {"t": "bool", "v": true},
  "isMobile": {"t": "bool", "v": false},
  "LangNum": {"t": "int", "v": 1},
  "SetBeat0": {"t": "int", "v": 3},
  "BPM_value": {"t": "int", "v": 14},
  "TrainingBPM": {"t": "float", "v": 40.0}
}
JSON
export GYRELUNE_DATA_DIR=$data SDL_AUDIODRIVER=dummy
[ -n "$renderer" ] && export SDL_RENDER_DRIVER=$renderer
echo "renderer ${renderer:-default}"

"$here/../../tests/support/xvfb-test.sh" bash -c '
  "$0" --first-scene Game --size 1920x1080 2>"$1/stderr.txt" & pid=$!
  timeout 20 xdotool search --sync --onlyvisible --name . >/dev/null || { echo "FAIL: no game window"; exit 1; }
  sleep 3
  "$2" ${PRESS_PROBE_ARGS:-}; rc=$?
  kill -TERM $pid
  wait $pid
  exit $rc
' "$bin" "$data" "$probe" || { tail -5 "$data/stderr.txt"; exit 1; }

#!/usr/bin/env bash
# The real game binary on the title, played with synthetic mouse events under a virtual X
# display: turn to the settings side, fly to the display panel, switch on the vertex counts, and
# find the setting in the save file.
set -u
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export GYRELUNE_DATA_DIR=$data SDL_AUDIODRIVER=dummy

"$(dirname "$0")/../support/xvfb-test.sh" bash -c '
  bin=$0 data=$1
  "$bin" --first-scene newTitle --windowed --size 1280x720 2>"$data/stderr.txt" & pid=$!
  trap "kill -TERM $pid 2>/dev/null" EXIT
  win=$(timeout 10 xdotool search --sync --onlyvisible --name "^Gyrelune$" | head -n1)
  [ -n "$win" ] || { echo "FAIL: no game window"; exit 1; }
  # The sounds are made before the first scene opens: wait until the title has woken (it writes
  # the device mode) and has drawn a few frames.
  for _ in $(seq 150); do grep -q "\"isMobile\"" "$data/save.json" 2>/dev/null && break; sleep 0.1; done
  grep -q "\"isMobile\"" "$data/save.json" 2>/dev/null || { echo "FAIL: the title never opened"; exit 1; }
  sleep 0.5
  # Title view: 80 pixels to a world unit, the origin in the middle of the window.
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep "$3"; }
  click 744 600 1.6   # Settings (slot 4 at -3.0): the polygons turn by 90 degrees
  click 816 240 1.0   # Display & language (slot 6 at 1.5): the camera flies to the panel
  click 633 266 0.2   # the vertex-count toggle on the panel
  for _ in $(seq 30); do grep -q "\"is拍子表示\"" "$data/save.json" && break; sleep 0.1; done
  grep -q "\"is拍子表示\"" "$data/save.json" || { echo "FAIL: the toggle was not saved"; cat "$data/save.json"; exit 1; }
  tr -d " \n" <"$data/save.json" | grep -q "\"is拍子表示\":{[^}]*true" || {
    echo "FAIL: the toggle was saved off"; cat "$data/save.json"; exit 1; }
  kill -TERM $pid
  wait $pid
  rc=$?
  trap - EXIT
  [ $rc -eq 0 ] || { echo "FAIL: exit code $rc after SIGTERM"; cat "$data/stderr.txt"; exit 1; }
' "$bin" "$data" || exit 1
echo "title window: ok"

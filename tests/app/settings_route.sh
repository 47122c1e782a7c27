#!/usr/bin/env bash
# The real game binary opened on the older title, played with the mouse and keyboard through the
# X server (xdotool) as a player would: the settings button leads to the key config, where a key
# is assigned and saved; after a restart the training button leads to the training setup, whose
# start button opens the game in training mode. The save file tells what the clicks did.
set -u
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export GYRELUNE_DATA_DIR=$data SDL_AUDIODRIVER=dummy

"$(dirname "$0")/../support/xvfb-test.sh" bash -c '
  bin=$0 data=$1
  # Window coordinates of a control laid out on the 1920x1080 reference, in the 1280x720 window.
  # As under a hand: the pointer comes to rest, and the button is held for a moment (a press
  # and release in one frame would also end a key capture the click starts).
  click() {
    xdotool mousemove --window "$win" $(( $1 * 2 / 3 )) $(( $2 * 2 / 3 )); sleep 0.3
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.7
  }
  start() {
    "$bin" --first-scene OldTitle --windowed --size 1280x720 2>>"$data/stderr.txt" & pid=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --name . | head -1)
    [ -n "$win" ] || { echo "FAIL: no game window"; exit 1; }
    sleep 2
  }
  stop() { kill -TERM $pid; wait $pid || { echo "FAIL: exit code after SIGTERM"; exit 1; }; }
  # One saved value, as the save file writes it: "key": {"t": type, "v": value}.
  saved() {
    tr -d " \n" <"$data/save.json" | grep -q "\"$1\":{\"t\":\"[a-z]*\",\"v\":$2}" ||
      { echo "FAIL: the save file lacks $1 = $2"; cat "$data/save.json"; exit 1; }
  }

  start
  click 960 704          # the settings button of the older title
  click 730 345          # the key button of the leftmost shape
  xdotool key q; sleep 0.5
  click 520 836          # save the keys
  stop
  saved Key0 113

  start
  click 960 594          # training
  click 1560 734         # start with the setup as it stands
  sleep 1
  stop
  saved isTraining true
  saved SetBeat0 2
  saved BPM_value 6
' "$bin" "$data" || exit 1

if grep -q "\[error\]" "$data/gyrelune.log" 2>/dev/null; then
  echo "FAIL: the game logged errors:"; grep "\[error\]" "$data/gyrelune.log"; exit 1
fi
echo "settings route: ok"

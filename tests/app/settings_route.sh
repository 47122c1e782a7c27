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
  . "$2"
  # One saved value, as the save file writes it: "key": {"t": type, "v": value}.
  saved() {
    tr -d " \n" <"$data/save.json" | grep -q "\"$1\":{\"t\":\"[a-z]*\",\"v\":$2}" ||
      { echo "FAIL: the save file lacks $1 = $2"; cat "$data/save.json"; exit 1; }
  }

  start OldTitle
  click 960 704          # the settings button of the older title
  click 730 345          # the key button of the leftmost shape
  xdotool key q; sleep 0.5
  click 520 836          # save the keys
  stop
  saved Key0 113

  start OldTitle
  click 960 594          # training
  click 1560 734         # start with the setup as it stands
  sleep 1
  stop
  saved isTraining true
  saved SetBeat0 2
  saved BPM_value 6
' "$bin" "$data" "$(dirname "$0")/../support/game-window.sh" || exit 1

if grep -q "\[error\]" "$data/gyrelune.log" 2>/dev/null; then
  echo "FAIL: the game logged errors:"; grep "\[error\]" "$data/gyrelune.log"; exit 1
fi
echo "settings route: ok"

#!/usr/bin/env bash
# The real game binary opened on the two online test screens, driven with the mouse and keyboard
# through the X server (xdotool): the quick start logs in once; the sample ranking logs in, sends
# its test score once, refuses a typed "12a" and sends a typed 250, each once. The log tells what happened.
set -u
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export GYRELUNE_DATA_DIR=$data SDL_AUDIODRIVER=dummy

"$(dirname "$0")/../support/xvfb-test.sh" bash -c '
  bin=$0 data=$1
  # Window coordinates of a control laid out on the 1920x1080 reference, in the 1280x720 window.
  click() {
    xdotool mousemove --window "$win" $(( $1 * 2 / 3 )) $(( $2 * 2 / 3 )); sleep 0.3
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.7
  }
  start() {
    "$bin" --first-scene "$1" --windowed --size 1280x720 2>>"$data/stderr.txt" & pid=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --name . | head -1)
    [ -n "$win" ] || { echo "FAIL: no game window"; exit 1; }
    sleep 2
  }
  stop() { kill -TERM $pid; wait $pid || { echo "FAIL: exit code after SIGTERM"; exit 1; }; }
  count() { grep -cF -- "$1" "$data/gyrelune.log"; }
  expect() {
    [ "$(count "$1")" -eq "$2" ] || { echo "FAIL: \"$1\" logged $(count "$1") times, not $2"; cat "$data/gyrelune.log"; exit 1; }
  }

  start QuickStart
  stop
  expect "Congratulations, you made your first successful API call!" 1

  start SampleRanking
  expect "PlayFabLogin success!!" 1
  expect "PlayFabRanking.SendPlayScore() success!" 1
  click 930 351          # the score field of board A
  xdotool type --delay 80 "12a"; sleep 0.3
  click 1149 351         # its send button
  expect "the score \"12a\" is not a whole number" 1
  expect "PlayFabRanking.SendPlayScore() success!" 1
  click 930 351
  xdotool key BackSpace BackSpace BackSpace; xdotool type --delay 80 "250"; sleep 0.3
  click 1149 351; sleep 0.5
  expect "PlayFabRanking.SendPlayScore() success!" 2
  stop
' "$bin" "$data" || exit 1

# The refusal is the one error line the screens may write.
if grep "\[error\]" "$data/gyrelune.log" | grep -vqF "the score \"12a\" is not a whole number"; then
  echo "FAIL: the game logged errors:"; grep "\[error\]" "$data/gyrelune.log"; exit 1
fi
echo "samples route: ok"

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
  . "$2"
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
' "$bin" "$data" "$(dirname "$0")/../support/game-window.sh" || exit 1

# The refusal is the one error line the screens may write.
if grep "\[error\]" "$data/gyrelune.log" | grep -vqF "the score \"12a\" is not a whole number"; then
  echo "FAIL: the game logged errors:"; grep "\[error\]" "$data/gyrelune.log"; exit 1
fi
echo "samples route: ok"

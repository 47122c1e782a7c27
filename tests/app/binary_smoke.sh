#!/usr/bin/env bash
# The real game binary: without a display it says so in one line and fails; under a virtual X
# display it opens the game, runs, and ends cleanly when asked to stop (SIGTERM, as a window
# manager's quit would).
set -u
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export GYRELUNE_DATA_DIR=$data SDL_AUDIODRIVER=dummy

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" 2>&1 >/dev/null)
rc=$?
if [ $rc -eq 0 ]; then echo "FAIL: ran without a display"; exit 1; fi
if [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || ! grep -q "no display" <<<"$out"; then
  echo "FAIL: expected one line about the display, got: $out"; exit 1
fi

"$(dirname "$0")/../support/xvfb-test.sh" bash -c '
  "$0" --size 1280x720 2>"$1/stderr.txt" & pid=$!
  sleep 4
  if ! kill -0 $pid 2>/dev/null; then echo "FAIL: the game ended by itself"; exit 1; fi
  kill -TERM $pid
  wait $pid
  rc=$?
  [ $rc -eq 0 ] || { echo "FAIL: exit code $rc after SIGTERM"; cat "$1/stderr.txt"; exit 1; }
' "$bin" "$data" || exit 1

if grep -q "\[error\]" "$data/gyrelune.log" 2>/dev/null; then
  echo "FAIL: the game logged errors:"; grep "\[error\]" "$data/gyrelune.log"; exit 1
fi
[ -s "$data/gyrelune.log" ] || [ -f "$data/save.json" ] || { echo "FAIL: nothing written to the data directory"; exit 1; }
echo "binary smoke: ok"

# game-window.sh: sourced by the window tests that drive the real game binary through the X
# server (xdotool). Expects $bin (the binary) and $data (its data directory).

# Starts the game on a scene in a 1280x720 window and waits for the window ($win, $pid).
start() {
  "$bin" --first-scene "$1" --windowed --size 1280x720 2>>"$data/stderr.txt" & pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name . | head -1)
  [ -n "$win" ] || { echo "FAIL: no game window"; exit 1; }
  sleep 2
}

# Window coordinates of a control laid out on the 1920x1080 reference, in the 1280x720 window.
# As under a hand: the pointer comes to rest, and the button is held for a moment (a press and
# release in one frame would also end a key capture the click starts).
click() {
  xdotool mousemove --window "$win" $(( $1 * 2 / 3 )) $(( $2 * 2 / 3 )); sleep 0.3
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.7
}

# Ends the game as a window manager's quit would; it must end cleanly.
stop() { kill -TERM $pid; wait $pid || { echo "FAIL: exit code after SIGTERM"; exit 1; }; }

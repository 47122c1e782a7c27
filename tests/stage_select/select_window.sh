#!/usr/bin/env bash
# select_window.sh GAME XSHOT SCREENS: the real game under an X display (run it through
# xvfb-test.sh), driven with synthetic mouse clicks and keys as a player would: from the title
# into stage select, the carousel turned, a song decided, a few measures played, the in-game menu
# opened and the run taken back to the title. Then stage select once more in English. Screenshots
# go to SCREENS; the run fails when a step does not happen or the game logs an error.
set -u
bin=$1 xshot=$2 screens=$3
mkdir -p "$screens"
export SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

# A 1280x720 window: the title's play button, the in-game menu and its title button stand at
# these window pixels.
W=1280 H=720
PLAY_X=876 PLAY_Y=360
MENU_X=1194 MENU_Y=35
MENU_HOME_X=1058 MENU_HOME_Y=223

start() {  # start LANG: a fresh data directory with the language chosen, the game on the title
  data=$(mktemp -d)
  printf '{"LangNum":{"t":"int","v":%d},"UserName":{"t":"string","v":"tester"}}' "$1" >"$data/save.json"
  GYRELUNE_DATA_DIR=$data "$bin" --first-scene newTitle --windowed --size ${W}x${H} 2>"$data/stderr.txt" &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name Gyrelune | head -1)
  [ -n "$win" ] || fail "no game window"
  sleep 2
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
key() { xdotool mousemove --window "$win" 40 $((H - 40)) key "$1"; }
shot() { "$xshot" "$win" "$screens/$1.png" || fail "screenshot $1"; }
saved() { grep -A2 "\"$1\"" "$data/save.json" | grep -o '"v": .*' | head -1; }  # the value of a key
alive() { kill -0 "$pid" 2>/dev/null || { cat "$data/stderr.txt"; fail "the game ended: $1"; }; }
stop() {
  kill -TERM "$pid"
  wait "$pid" || fail "exit code $? after SIGTERM"
  if grep -q "\[error\]" "$data/gyrelune.log" 2>/dev/null; then grep "\[error\]" "$data/gyrelune.log"; fail "errors logged"; fi
  rm -rf "$data"
  pid=
}

# ---- Japanese: the whole road ----
start 0
click $PLAY_X $PLAY_Y
sleep 1.5
shot window_select_main_ja
key Right
sleep 1.2
shot window_select_rest_ja
[ "$(saved select_num_saved)" = '"v": 1' ] || fail "the carousel did not turn: $(saved select_num_saved)"
key Left
sleep 1.2
key Return
sleep 0.7
shot window_decide_ja
sleep 2
alive "after the decide"
[ "$(saved SongDateNum)" = '"v": 1' ] || fail "the decide did not hand NORMAL over: $(saved SongDateNum)"
sleep 7  # the two practice measures and the start of the first stage
shot window_game_ja
click $MENU_X $MENU_Y
sleep 0.6
shot window_menu_ja
click $MENU_HOME_X $MENU_HOME_Y
sleep 1.5
shot window_title_again_ja
click $PLAY_X $PLAY_Y
sleep 1.5
shot window_select_again_ja
alive "back on the title"
stop

# ---- English: stage select with two cards ----
start 1
click $PLAY_X $PLAY_Y
sleep 1.5
shot window_select_main_en
key Right
sleep 1
key Right
sleep 1.2
shot window_select_offbeat_en
stop
echo "stage select window: ok"

#!/usr/bin/env bash
# boot_walk.sh GAME XSHOT SCREENS: the real game from a fresh data folder, driven from outside by
# synthetic mouse clicks and key presses (xdotool) under a virtual X display, as a first-time
# player goes: device choice, language, user name, title. Once with "Tap" and Japanese, once with
# "Keys" and English; then a returning start, which lands on the title at once, and a start with
# --fullscreen, which fills the display. Screenshots of every screen go to SCREENS.
set -u
game=$1 xshot=$2 screens=$3
mkdir -p "$screens"
export SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*"; exit 1; }

# Waits until the game's log names the scene as loaded (at most 15 s), then lets it draw.
wait_scene() {
  local log=$1 scene=$2
  for _ in $(seq 150); do
    grep -q "scene \"$scene\" loaded" "$log" 2>/dev/null && { sleep 0.7; return 0; }
    sleep 0.1
  done
  fail "the scene $scene never loaded; log: $(cat "$log")"
}
# A left click at a point of the game's window given in 1920x1080 reference units from its
# centre (y up), the way the boot screens are laid out.
click_at() {
  local rx=$1 ry=$2
  local x=$((640 + rx * 2 / 3)) y=$((360 - ry * 2 / 3))
  xdotool mousemove --window "$win" "$x" "$y" sleep 0.2 mousedown 1 sleep 0.15 mouseup 1
}
shot() { "$xshot" "${2:-$win}" "$screens/$1.png" || fail "no screenshot $1"; }

start_game() {
  data=$1; shift
  rm -f "$data/gyrelune.log"  # so that waiting on it sees this run's lines only
  "$game" "$@" 2>"$data/stderr.txt" & pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^Gyrelune$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no game window"
}
stop_game() {
  kill -TERM "$pid"; wait "$pid"
  local rc=$?
  [ $rc -eq 0 ] || fail "exit code $rc after SIGTERM"
  if grep -q "\[error\]" "$1/gyrelune.log"; then fail "errors logged: $(grep '\[error\]' "$1/gyrelune.log")"; fi
}

walk() {
  local device=$1 lang=$2 name=$3
  local data; data=$(mktemp -d)
  export GYRELUNE_DATA_DIR=$data
  start_game "$data" --size 1280x720
  local log=$data/gyrelune.log
  wait_scene "$log" DeviceSelect
  [ "$lang" = ja ] && shot boot_window_device
  if [ "$device" = mobile ]; then click_at -265 0; else click_at 265 0; fi
  wait_scene "$log" Language
  [ "$lang" = ja ] && shot boot_window_language
  if [ "$lang" = ja ]; then click_at -265 0; else click_at 265 0; fi
  wait_scene "$log" UserName
  click_at 0 110               # the name field
  sleep 0.3
  xdotool type --delay 60 "$name"
  xdotool key Return
  sleep 0.5
  shot "boot_window_username_$lang"
  click_at 200 -190            # register
  wait_scene "$log" newTitle
  sleep 4                      # the title's intro
  shot "boot_window_title_$lang"
  stop_game "$data"

  local save; save=$(tr -d ' \n' <"$data/save.json")
  grep -q "\"UserName\":{[^}]*\"v\":\"$name\"" <<<"$save" || fail "name not saved: $save"
  local want_lang=0; [ "$lang" = en ] && want_lang=1
  grep -q "\"LangNum\":{[^}]*\"v\":$want_lang[,}]" <<<"$save" || fail "language not saved: $save"
  local want_mobile=false; [ "$device" = mobile ] && want_mobile=true
  grep -q "\"isMobile\":{[^}]*\"v\":$want_mobile[,}]" <<<"$save" || fail "device not saved: $save"
  grep -q "\[info\] renderer .*, window 1280x720, audio " "$log" || fail "no start-up line: $(head -3 "$log")"

  # A returning start goes straight through to the title.
  start_game "$data" --size 1280x720
  wait_scene "$log" newTitle
  grep -c 'scene "UserName" loaded' "$log" | grep -qx 0 || fail "the returning start asked for a name"
  stop_game "$data"
  rm -rf "$data"
}

walk mobile ja Rin42
walk pc en Kaito77

# --fullscreen fills the display.
data=$(mktemp -d)
export GYRELUNE_DATA_DIR=$data
start_game "$data" --fullscreen
wait_scene "$data/gyrelune.log" DeviceSelect
read -r dw dh < <(xdotool getdisplaygeometry)
grep -q "window ${dw}x${dh} fullscreen" "$data/gyrelune.log" || fail "fullscreen is not ${dw}x${dh}: $(head -1 "$data/gyrelune.log")"
shot boot_window_fullscreen root
stop_game "$data"
rm -rf "$data"
echo "boot walk: ok"

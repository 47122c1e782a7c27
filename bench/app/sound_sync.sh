#!/usr/bin/env bash
# sound_sync.sh BINARY [--smoke]: when the game's sounds are heard, measured from outside the real
# game binary as a player meets it. The game runs under a virtual X display with SDL's disk audio
# driver, paced like a sound card that holds two buffers (paced_disk_audio, loaded into the game),
# and the probe (sound_probe, built beside the game under build/bench/app) reads the screen and
# presses keys through X, then finds the sounds in the audio file the game wrote:
#  - audible - drawn: for every vertex the marker is drawn on, the onset of its sound against the
#    moment the marker is drawn there; in training (one triangle, tempo 160) and in song 0, on
#    SDL's default and software renderers, with device buffers of 256 and 1024 frames;
#  - press -> audible: a stealth song's press sound against the press of its key (Z), with the
#    limit of two buffers, one frame and 2 ms beside it.
# It prints one table (milliseconds; late: buffers the game mixed after a card would have needed
# them, a sign of a machine too busy for the figures). --smoke runs one short case of each and
# fails when the vertices are heard more than 35 ms from where they are drawn (the sound
# path alone is over 70).
# SOUND_SYNC_SECONDS sets how long each vertex case watches (training 12 s, song 0 45 s); SOUND_SYNC_KEEP=1 keeps the
# cases' folders (audio file, logs, the probe's every figure) and tells where; SOUND_SYNC_ONLY
# (a grep pattern on "case:renderer:buffer", say "song0:software") runs only the cases it matches.
set -u
bin=$(realpath "$1")
smoke=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
tools=$(dirname "$bin")/../bench/app
probe=$tools/sound_probe
shim=$tools/paced_disk_audio.so
[ -x "$probe" ] && [ -f "$shim" ] || { echo "FAIL: no probe at $probe (build the benchmarks)"; exit 1; }
work=$(mktemp -d)
[ -n "${SOUND_SYNC_KEEP:-}" ] && echo "work in $work" >&2 || trap 'rm -rf "$work"' EXIT
seconds=${SOUND_SYNC_SECONDS:-}
presses=12
[ "$smoke" = --smoke ] && seconds=${seconds:-4} && presses=4

# save.json for a case: training with one triangle at tempo 160, or a song from the catalogue.
save() {
  case $1 in
    training) cat <<'JSON'
{"isTraining": {"t": "bool", "v": true}, "isMobile": {"t": "bool", "v": false},
 "LangNum": {"t": "int", "v": 1}, "SetBeat0": {"t": "int", "v": 3}, "BPM_value": {"t": "int", "v": 14},
 "TrainingBPM": {"t": "float", "v": 40.0}}
JSON
    ;;
    song*) cat <<JSON
{"isTraining": {"t": "bool", "v": false}, "isMobile": {"t": "bool", "v": false},
 "LangNum": {"t": "int", "v": 1}, "SongDateNum": {"t": "int", "v": ${1#song}}}
JSON
    ;;
  esac
}

# run MODE RENDERER BUFFER PROBE-ARGS...: one case; prints the probe's result line.
run() {
  local what=$1 renderer=$2 buffer=$3
  shift 3
  local dir
  dir=$(mktemp -d "$work/case.XXXX")
  set -- "$1" --audio "$dir/sound.raw" "${@:2}"
  save "$what" >"$dir/save.json"
  (
    export GYRELUNE_DATA_DIR=$dir PACED_AUDIO_FRAMES=$buffer GYRELUNE_FRAME_TIMES=$dir/frames.txt
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$dir/sound.raw SDL_DISKAUDIODELAY=0
    [ "$renderer" = software ] && export SDL_RENDER_DRIVER=software
    "$here/../../tests/support/xvfb-test.sh" bash -c '
      LD_PRELOAD="$2" "$0" --first-scene Game --size 1920x1080 2>"$1/stderr.txt" & pid=$!
      timeout 20 xdotool search --sync --onlyvisible --name . >/dev/null || { echo "FAIL: no game window"; kill $pid; exit 1; }
      sleep 3
      shift 2
      "$@"; rc=$?
      kill -TERM $pid
      wait $pid
      exit $rc
    ' "$bin" "$dir" "$shim" "$probe" "$@" >"$dir/probe.txt" 2>&1
  )
  local rc=$?
  cp "$dir/probe.txt" "$work/last_probe.txt"
  if [ $rc -ne 0 ] || ! grep -q '^result ' "$dir/probe.txt"; then
    echo "FAIL: $what $renderer $buffer" >&2
    tail -5 "$dir/probe.txt" >&2
    tail -3 "$dir/stderr.txt" >&2 2>/dev/null
    return 1
  fi
  local frame
  frame=$(sort -n "$dir/frames.txt" | awk '{v[NR]=$1} END {print (NR ? v[int((NR+1)/2)] : 0)}')
  echo "$(grep '^result ' "$dir/probe.txt" | tail -1) $frame"
}

fails=0
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %-9s %6s | %5s %8s %6s %5s %7s\n' case renderer buffer count mean_ms sd_ms late frame_ms
if [ "$smoke" = --smoke ]; then cases="training:default:256"; else
  cases="training:default:256 training:default:1024 training:software:256 training:software:1024
         song0:default:256 song0:default:1024 song0:software:256 song0:software:1024"
fi
for c in $cases; do
  [ -n "${SOUND_SYNC_ONLY:-}" ] && ! grep -q -- "$SOUND_SYNC_ONLY" <<<"$c" && continue
  IFS=: read -r what renderer buffer <<<"$c"
  # Song 0 sounds a vertex every second at first: it is watched into its second stage.
  watch=${seconds:-$([ "$what" = training ] && echo 12 || echo 45)}
  if r=$(run "$what" "$renderer" "$buffer" vertices --seconds "$watch"); then
    read -r _ n mean sd late frame <<<"$r"
    printf '%-10s %-9s %6s | %5s %8s %6s %5s %7s\n' "$what" "$renderer" "$buffer" "$n" "$mean" "$sd" "$late" "$frame"
    # The smoke run asks only that sound and picture are not far apart (the machine may be busy).
    if [ "$smoke" = --smoke ] && ! awk -v m="$mean" 'BEGIN {exit !(m >= -35 && m <= 35)}'; then
      echo "FAIL: the vertices are heard $mean ms after they are drawn"; fails=$((fails + 1))
    fi
  else fails=$((fails + 1)); fi
done
echo
printf '%-10s %-9s %6s | %5s %8s %6s %6s %6s %5s %7s %8s\n' press renderer buffer count mean_ms sd_ms min_ms max_ms late frame_ms limit_ms
if [ "$smoke" = --smoke ]; then cases="song9:default:256"; else
  cases="song9:default:256 song9:default:1024 song9:software:256 song9:software:1024"
fi
for c in $cases; do
  [ -n "${SOUND_SYNC_ONLY:-}" ] && ! grep -q -- "$SOUND_SYNC_ONLY" <<<"$c" && continue
  IFS=: read -r what renderer buffer <<<"$c"
  if r=$(run "$what" "$renderer" "$buffer" press --presses "$presses"); then
    read -r _ n mean sd lo hi late frame <<<"$r"
    limit=$(awk -v b="$buffer" -v f="$frame" 'BEGIN {printf "%.1f", 2 * b * 1000 / 48000 + f + 2}')
    printf '%-10s %-9s %6s | %5s %8s %6s %6s %6s %5s %7s %8s\n' "$what" "$renderer" "$buffer" "$n" "$mean" "$sd" "$lo" "$hi" "$late" "$frame" "$limit"
  else fails=$((fails + 1)); fi
done
[ $fails -eq 0 ] || { echo "FAIL: $fails cases gave no figures"; exit 1; }

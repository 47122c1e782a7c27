#!/usr/bin/env bash
# cpu_cost.sh BINARY... : the cores the game uses and its frame times, side by side for each
# binary given (an older build beside the current one, say), with the renderer the game chooses
# itself, at 1920x1080 under a virtual X display:
#   play     song 11 (bloom and background, never ends), 23 s after the first 2 s
#   end      song 4 played untouched to its game-over screen with the ranking, held still for
#            18 s from 12 s on
# RENDERER=software (or opengl) names SDL's renderer instead of the game's choice. The machine's
# load is printed before and after: figures taken on a busy machine say little.
#
#   bench/app/cpu_cost.sh old/gyrelune build/app/gyrelune
set -u
here=$(cd "$(dirname "$0")" && pwd)
echo "load before: $(cat /proc/loadavg)"
printf "%-28s %-5s %-30s %6s %8s %8s %6s\n" binary scene renderer cores "p99 ms" "max ms" ">25ms"
for bin in "$@"; do
  for scene in play end; do
    if [ $scene = play ]; then args=(30 "${RENDERER:-}" 11 2); else args=(30 "${RENDERER:-}" 4 12); fi
    out=$("$here/frame_times.sh" "$bin" "${args[@]}") || { echo "$out"; exit 1; }
    echo "$out" | awk -v bin="$bin" -v scene=$scene '
      /^renderer/ { r = $2 " " $3; sub(/,$/, "", r) }
      /p99/ { for (i = 1; i <= NF; i++) { if ($i == "p99") p99 = $(i+1); if ($i == "max") mx = $(i+1);
                                          if ($i == "cores") c = $(i+1); if ($i == "ms:") o = $(i+1) } }
      END { printf "%-28s %-5s %-30s %6s %8s %8s %6s\n", bin, scene, r, c, p99, mx, o }'
  done
done
echo "load after:  $(cat /proc/loadavg)"

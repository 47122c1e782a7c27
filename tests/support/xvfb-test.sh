#!/usr/bin/env bash
# xvfb-test.sh PROGRAM [ARGS...]: runs a window test under a virtual X display of its own.
# `xvfb-run -a` looks for a free display number and then starts the server, so two test runs
# on one machine (two build folders, say) can race for the same number; starting the search at
# a random number and trying again once keeps them apart.
set -u
for attempt in 1 2; do
  base=$((100 + RANDOM % 3000))
  xvfb-run -a -n "$base" -s "-screen 0 1920x1080x24 -nolisten tcp" "$@" 2>&1
  rc=$?
  # 1 with xvfb-run's own complaint means the server never came up: try once more.
  [ $rc -eq 0 ] && exit 0
  [ $attempt -eq 2 ] && exit $rc
  sleep 1
done

#!/usr/bin/env bash
# build.sh DIR [TARGET] [-- cmake options...]: configures DIR once with Ninja, then builds TARGET
# (everything when none is named). GYRELUNE_JOBS sets how many compile jobs run at once (all cores
# when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
target=()
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  target=(--target "$1")
  shift
fi
[ "${1:-}" = "--" ] && shift
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "$@"
elif [ $# -gt 0 ]; then
  cmake "$dir" "$@" >/dev/null
fi
cmake --build "$dir" -j "${GYRELUNE_JOBS:-$(nproc)}" "${target[@]}"

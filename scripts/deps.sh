#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with. Safe to run again:
# it only asks apt for what is missing, and never prompts.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-noto-cjk
  nlohmann-json3-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev
  libmicrohttpd-dev libicu-dev libpqxx-dev postgresql
  googletest libgmock-dev libbenchmark-dev
  xvfb xauth xdotool libxtst-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

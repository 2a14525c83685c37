#!/usr/bin/env bash
# Installs the Debian packages Mewstack builds and tests with, only those that are missing.
# Runs apt directly as root, otherwise through sudo. Safe to run again: it does nothing when all is there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev libcairo2-dev libsqlite3-dev sqlite3 nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev openssl libcpp-httplib-dev zlib1g-dev
  libpq-dev postgresql
  libfmt-dev libspdlog-dev libcli11-dev libtomlplusplus-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libfontconfig-dev fonts-quicksand fonts-dejavu-core
  wrk xvfb clang-format clang-tidy
  desktop-file-utils appstream
  clang libclang-rt-dev lld
)
# `install-deps.sh web`: what the web build and its browser tests need on top (make web / make test-web).
# dpkg-dev and tcl build the libraries from Debian's sources (tools/web-deps.sh); python3-websocket drives
# Chromium over its DevTools protocol.
WEB_PACKAGES=(emscripten nodejs chromium python3 python3-websocket dpkg-dev tcl)
if [ "${1:-}" = web ]; then
  PACKAGES=("${WEB_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "install-deps: done"

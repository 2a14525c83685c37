#!/usr/bin/env bash
# Starts the game window. Extra arguments go to the game.
set -euo pipefail
BUILD=${BUILD:-build/default}
exec "$BUILD/mewstack" "$@"

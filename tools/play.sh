#!/usr/bin/env bash
# Starts the desktop player in a window sized to fit the screen.
# Usage: tools/play.sh BUILD_DIR [player options...]
set -euo pipefail
build=$1
shift
player="$build/src/app/safari"
if [[ ! -x "$player" ]]; then
    echo "play: the player is not built yet ($player); nothing to start"
    exit 0
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "play: no display found; run '$player --headless --script FILE' to play without a window"
    exit 0
fi
exec "$player" "$@"

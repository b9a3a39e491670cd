#!/bin/sh
# Remakes docs/screenshots/level3/*.png: the sister's level at its start and with all five tasks
# ticked, on the three device classes. They are the shots that the headless replay of station 3
# takes (tests/care/level3_replay_test.cpp), scaled to 320 points wide.
#
#   tests/care/level3_screenshots.sh [BUILD]      # BUILD defaults to build
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
SAFARI_LEVEL3_SHOTS=$shots "$build/tests/care/tests_care" \
    --gtest_filter='Devices/SisterReplayTest.*' >/dev/null
mkdir -p "$root/docs/screenshots/level3"
# Debian's interpreter carries python3-pil.
/usr/bin/python3 - "$shots" "$root/docs/screenshots/level3" <<'PY'
import pathlib, sys
from PIL import Image
source, out = map(pathlib.Path, sys.argv[1:])
for shot in sorted(source.glob("*.png")):
    with Image.open(shot) as picture:
        height = round(picture.height * 320 / picture.width)
        small = picture.convert("RGB").resize((320, height), Image.LANCZOS)
        small.quantize(colors=256, method=Image.MEDIANCUT, dither=Image.Dither.NONE).save(
            out / shot.name, optimize=True)
    print(f"level3 screenshots: {shot.name}")
PY

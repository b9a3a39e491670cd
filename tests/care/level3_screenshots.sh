#!/ bin / sh
#Remakes docs / screenshots / level3/*.png: the sister's level at its start and with all five tasks
# ticked, on the three device classes, as the headless player takes them while it plays the
# station 3 replays (tests/care/data/station3-*.replay), scaled to 320 points wide.
#
#   tests/care/level3_screenshots.sh [BUILD]      # BUILD defaults to build
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-build}" && pwd)
out=$root/docs/screenshots/level3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for device in iphone4 iphone5 ipad; do
    mkdir -p "$work/$device/writable"
    echo '{"STEP_INDEX": 2, "CAR_POSTITION": 2}' >"$work/$device/writable/keyvalues.json"
    (cd "$work/$device" && "$build/src/app/safari" --headless --device "$device" \
        --writable "$work/$device/writable" \
        --script "$root/tests/care/data/station3-$device.replay" >player.log 2>&1)
    cp "$work/$device/start.png" "$work/level3-start-$device.png"
    cp "$work/$device/ticked.png" "$work/level3-ticked-$device.png"
done
# Debian's interpreter carries python3-pil.
/usr/bin/python3 - "$work" "$out" <<'PY'
import pathlib, sys
from PIL import Image
work, out = map(pathlib.Path, sys.argv[1:])
for shot in sorted(work.glob("level3-*.png")):
    with Image.open(shot) as picture:
        height = round(picture.height * 320 / picture.width)
        small = picture.convert("RGB").resize((320, height), Image.LANCZOS)
        small.quantize(colors=256, method=Image.MEDIANCUT, dither=Image.Dither.NONE).save(
            out / shot.name, optimize=True)
    print(f"level3 screenshots: {shot.name}")
PY

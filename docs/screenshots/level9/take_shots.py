#!/usr/bin/env python3
"""Takes the lion level's screenshots (station 9) on the three device classes.

    /usr/bin/python3 docs/screenshots/level9/take_shots.py [--player build/src/app/safari]

Each device class plays tests/care/data/station9-DEVICE.replay (the script of the CTest
replay, see make_station9_replays.py there) from a store at "STEP_INDEX" 8 with the car at
station 8, and keeps two of its pictures, scaled to 320 points wide:
lion-start-DEVICE.png (the level as the story card has left it) and lion-ticked-DEVICE.png (all
five tasks ticked, before the pass popup)."""

import argparse
import pathlib
import subprocess
import sys
import tempfile

from PIL import Image

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[2]
SCRIPTS = ROOT / "tests" / "care" / "data"
DEVICES = ("iphone4", "iphone5", "ipad")
SHOTS = {"start.png": "lion-start-{}.png", "ticked.png": "lion-ticked-{}.png"}
WIDTH = 320


def scaled(picture, width):
    height = round(picture.height * width / picture.width)
    small = picture.convert("RGB").resize((width, height), Image.LANCZOS)
    return small.quantize(colors=256, method=Image.MEDIANCUT, dither=Image.Dither.NONE)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--player", type=pathlib.Path, default=ROOT / "build" / "src" / "app" / "safari")
    args = ap.parse_args()
    ok = True
    for device in DEVICES:
        with tempfile.TemporaryDirectory(prefix="safari-lion-shots-") as work:
            run = pathlib.Path(work)
            (run / "writable").mkdir()
            (run / "writable" / "keyvalues.json").write_text(
                '{"CAR_POSTITION": 8, "STEP_INDEX": 8}\n', encoding="utf-8")
            result = subprocess.run(
                [str(args.player.resolve()), "--headless", "--device", device, "--writable",
                 str(run / "writable"), "--script", str(SCRIPTS / f"station9-{device}.replay")],
                cwd=run, capture_output=True, text=True, timeout=300)
            for taken, name in SHOTS.items():
                if result.returncode != 0 or not (run / taken).exists():
                    print(f"take_shots: {device} {taken} failed (exit {result.returncode})\n"
                          f"{result.stdout}", file=sys.stderr)
                    ok = False
                    continue
                with Image.open(run / taken) as picture:
                    scaled(picture, WIDTH).save(HERE / name.format(device), optimize=True)
                print(f"take_shots: {name.format(device)}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""One PNG of the journey's frames (journey.py --frames DIR), in the order played, each with its
name under it.

    tools/journey/contact_sheet.py DIR OUT.png [--columns 6] [--width 200]"""

import argparse
import pathlib

from PIL import Image, ImageDraw


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("frames", type=pathlib.Path)
    ap.add_argument("out", type=pathlib.Path)
    ap.add_argument("--columns", type=int, default=6)
    ap.add_argument("--width", type=int, default=200)
    ap.add_argument("--title", default="")
    args = ap.parse_args()
    paths = sorted(args.frames.glob("*.png"))
    if not paths:
        raise SystemExit("%s: no frames" % args.frames)
    thumbs = []
    for path in paths:
        with Image.open(path) as image:
            height = round(image.height * args.width / image.width)
            thumbs.append((path.stem.split("-", 1)[-1], image.convert("RGB").resize(
                (args.width, height), Image.LANCZOS)))
    cell_h = max(t.height for _, t in thumbs) + 22
    rows = (len(thumbs) + args.columns - 1) // args.columns
    top = 26 if args.title else 0
    sheet = Image.new("RGB", (args.columns * (args.width + 8) + 8, top + rows * cell_h + 8),
                      (32, 36, 44))
    draw = ImageDraw.Draw(sheet)
    if args.title:
        draw.text((8, 6), args.title, fill=(235, 235, 235))
    for i, (name, thumb) in enumerate(thumbs):
        x = 8 + (i % args.columns) * (args.width + 8)
        y = top + 8 + (i // args.columns) * cell_h
        sheet.paste(thumb, (x, y))
        draw.text((x + 2, y + thumb.height + 4), name, fill=(220, 220, 220))
    args.out.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(args.out)
    print("contact sheet: %s (%d frames)" % (args.out, len(thumbs)))


if __name__ == "__main__":
    main()

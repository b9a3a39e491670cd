#!/usr/bin/env python3
"""The application icon, drawn with the asset generator's own art: the lion's head on a rounded
sky-and-grass tile. Written as PNG in the hicolor sizes, each rendered from the vector drawing
at its own size (rsvg-convert), so that every size is sharp.

    icons.py --out DIR --name NAME [--sizes 48 64 128 256 512]   # DIR/SIZExSIZE/apps/NAME.png
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools", "assetgen"))

import critters  # noqa: E402
from svg import P, circle, doc, rect  # noqa: E402

SIZES = [48, 64, 128, 256, 512]
VIEW = 256  # the drawing's own square, scaled to each size


def drawing():
    s = VIEW
    clip = '<clipPath id="tile"><rect x="8" y="8" width="%d" height="%d" rx="48"/></clipPath>' % (
        s - 16, s - 16)
    land = ('<g clip-path="url(#tile)">'
            + rect(0, 0, s, s, P["sky"])
            + circle(s * 0.8, s * 0.2, 22, P["yellow"], P["yellow_dark"], 4)
            + rect(0, s * 0.7, s, s * 0.3, P["grass"])
            + "</g>")
    frame = rect(8, 8, s - 16, s - 16, "none", 48, P["outline"], 6)
    lion = critters.head("lion", s / 2, s * 0.53, s * 0.27)
    return doc(s, s, land, lion, frame, defs=clip)


def render(svg, size):
    proc = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(size), "-h", str(size)],
                          input=svg.encode("utf-8"), capture_output=True, check=True)
    return proc.stdout


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--name", required=True, help="the icon's name (the application's id)")
    ap.add_argument("--sizes", type=int, nargs="+", default=SIZES)
    args = ap.parse_args()
    svg = drawing()
    for size in args.sizes:
        folder = os.path.join(args.out, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, args.name + ".png"), "wb") as f:
            f.write(render(svg, size))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Renders the character pictures and stacks each character's layers at their corners.

    tools/assetgen/preview_characters.py OUT_DIR [name-filter]

Writes OUT_DIR/png/<path> for every character picture and OUT_DIR/stack-<name>.png for every
stack of the characters_*.py modules (the layers composed at their lower-left corners in the
model frame, y up), so the art can be checked by eye before the full generator runs.
"""
import concurrent.futures
import importlib
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "pictures"))

from PIL import Image, ImageDraw  # noqa: E402

MODULES = ["characters_zebra", "characters_sister", "characters_hippo", "characters_lion",
           "characters_brother"]


def render(svg_text, w, h, out):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out],
                   input=svg_text.encode(), check=True)


def main():
    out_dir = sys.argv[1]
    only = sys.argv[2] if len(sys.argv) > 2 else ""
    jobs, stacks = {}, {}
    for name in MODULES:
        if only and only not in name:
            continue
        try:
            mod = importlib.import_module(name)
        except ModuleNotFoundError:
            continue
        for key, pic in mod.pictures().items():
            picture = getattr(pic, "picture", pic)
            atlas = getattr(pic, "atlas", None)
            rel = (os.path.splitext(atlas)[0] + "/" + key) if atlas else key
            jobs[f"{atlas}:{key}" if atlas else key] = (picture, os.path.join(out_dir, "png", rel))
        stacks.update(mod.stacks())
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(lambda j: render(j[0].svg, j[0].width, j[0].height, j[1]), jobs.values()))
    for title, rows in stacks.items():
        canvas = Image.new("RGBA", (800, 1100), (120, 190, 120, 255))
        draw = ImageDraw.Draw(canvas)
        for gy in range(0, 1100, 100):
            draw.line([(0, 1100 - gy), (800, 1100 - gy)], fill=(100, 170, 100, 255))
        for gx in range(0, 800, 100):
            draw.line([(gx, 0), (gx, 1100)], fill=(100, 170, 100, 255))
        for path, x, y, _z in rows:
            if path not in jobs:  # made by a module left out by the filter
                continue
            img = Image.open(jobs[path][1]).convert("RGBA")
            canvas.alpha_composite(img, (int(x), int(1100 - y - img.height)))
        canvas.save(os.path.join(out_dir, f"stack-{title.replace(' ', '_').replace(',', '')}.png"))
    print(f"{len(jobs)} pictures, {len(stacks)} stacks in {out_dir}")


if __name__ == "__main__":
    main()

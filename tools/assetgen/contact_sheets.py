#!/usr/bin/env python3
"""Contact sheets for looking at the generated art.

    contact_sheets.py --assets build/resources/assets/iPhone --out build/contact-sheets

One sheet per folder: every picture of the folder (and every atlas frame) on a checkerboard with
its name. One sheet per character: a picture module may expose `stacks()` returning
{name: [(path, x, y, z), ...]} with each layer's lower-left corner in the model frame (y up);
the sheet draws the layers at their corners in drawing order (z, then list order) over a grid
of 100-point squares.
"""
from __future__ import annotations

import argparse
import importlib.util
import pathlib
import plistlib
import re
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

CELL = 220
LABEL = 28
COLS = 6


def safe_name(text: str) -> str:
    return re.sub(r"-+", "-", re.sub(r"[^A-Za-z0-9_.-]", "-", text.replace("/", "_"))).strip("-")


def checker(w, h, s=16):
    im = Image.new("RGBA", (w, h), (236, 236, 236, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, s):
        for x in range((y // s) % 2 * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=(205, 205, 205, 255))
    return im


def read_pvr_ccz(path: pathlib.Path) -> Image.Image:
    import struct
    import zlib
    data = path.read_bytes()
    raw = zlib.decompress(data[16:])
    h, w = struct.unpack("<II", raw[24:32])
    meta = struct.unpack("<I", raw[48:52])[0]
    return Image.frombytes("RGBA", (w, h), raw[52 + meta:52 + meta + w * h * 4])


def frames_of(plist: pathlib.Path):
    root = plistlib.loads(plist.read_bytes())
    tex = read_pvr_ccz(plist.with_name(root["metadata"]["textureFileName"]))
    out = {}
    for name, f in root["frames"].items():
        x, y, w, h = map(int, re.findall(r"-?\d+", f["frame"]))
        out[name] = tex.crop((x, y, x + w, y + h))
    return out


def sheet(title: str, items: list[tuple[str, Image.Image]]) -> Image.Image:
    font = ImageFont.load_default()
    rows = (len(items) + COLS - 1) // COLS
    im = Image.new("RGBA", (COLS * CELL, rows * (CELL + LABEL) + 30), (255, 255, 255, 255))
    d = ImageDraw.Draw(im)
    d.text((8, 8), title, fill=(0, 0, 0, 255), font=font)
    for i, (name, pic) in enumerate(items):
        x, y = (i % COLS) * CELL, 30 + (i // COLS) * (CELL + LABEL)
        bg = checker(CELL - 8, CELL - 8)
        k = min((CELL - 12) / pic.width, (CELL - 12) / pic.height, 1.0)
        thumb = pic.resize((max(1, int(pic.width * k)), max(1, int(pic.height * k))))
        bg.alpha_composite(thumb, ((bg.width - thumb.width) // 2, (bg.height - thumb.height) // 2))
        im.paste(bg, (x + 4, y + 4))
        d.text((x + 6, y + CELL), f"{name} {pic.width}x{pic.height}", fill=(0, 0, 0, 255), font=font)
    return im


def folder_sheets(assets: pathlib.Path, out: pathlib.Path) -> int:
    folders: dict[str, list[tuple[str, Image.Image]]] = {}
    for f in sorted(assets.rglob("*")):
        if f.suffix.lower() in (".png", ".jpg") and f.is_file():
            rel = f.relative_to(assets)
            folders.setdefault(str(rel.parent), []).append((rel.name, Image.open(f).convert("RGBA")))
        elif f.suffix == ".plist" and f.with_suffix(".pvr.ccz").exists():
            rel = f.relative_to(assets)
            for name, pic in sorted(frames_of(f).items()):
                folders.setdefault(f"{rel.parent}/{f.name}", []).append((name, pic))
    for folder, items in folders.items():
        name = "root" if folder == "." else safe_name(folder)
        sheet(folder, items).convert("RGB").save(out / f"folder_{name}.png")
    return len(folders)


def character_sheets(assets: pathlib.Path, out: pathlib.Path) -> int:
    count = 0
    for f in sorted((HERE / "pictures").glob("*.py")):
        spec = importlib.util.spec_from_file_location(f"pictures.{f.stem}", f)
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        if not hasattr(mod, "stacks"):
            continue
        for name, layers in mod.stacks().items():
            W, H = 800, 1100
            im = checker(W, H, 50)
            for order, (path, x, y, z) in sorted(enumerate(layers), key=lambda t: (t[1][3], t[0])):
                if ".plist:" in path:
                    plist, frame = path.split(".plist:", 1)
                    pic = frames_of(assets / (plist + ".plist")).get(frame)
                elif (assets / path).exists():
                    pic = Image.open(assets / path).convert("RGBA")
                else:
                    pic = None
                if pic is None:
                    print(f"contact-sheets: {name}: missing {path}")
                    continue
                im.alpha_composite(pic, (int(x), int(H - y - pic.height)))
            im.convert("RGB").save(out / f"character_{safe_name(name)}.png")
            count += 1
    return count


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True, type=pathlib.Path)
    ap.add_argument("--out", required=True, type=pathlib.Path)
    args = ap.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    n = folder_sheets(args.assets, args.out)
    c = character_sheets(args.assets, args.out)
    print(f"contact-sheets: {n} folder sheets, {c} character sheets in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks of the character art: the manifest lists exactly what the modules make, every layer
sits where its level places it, garments of a category can replace each other, and the dirt and
foam pictures leave the care tasks completable. Run: python3 tools/assetgen/test_characters.py"""
import importlib
import os
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "pictures"))

from model import AtlasFrame, Picture  # noqa: E402

NAMES = ["zebra", "sister", "hippo", "lion", "brother"]
MODULES = {n: importlib.import_module(f"characters_{n}") for n in NAMES}
MANIFEST = os.path.join(HERE, "..", "..", "assets", "manifest", "characters.txt")


def manifest_key(key, value):
    return f"{value.atlas}:{key}" if isinstance(value, AtlasFrame) else key


def alpha_share(picture):
    """Fraction of fully transparent pixels of the picture as rsvg-convert renders it."""
    png = subprocess.run(["rsvg-convert", "-w", str(picture.width), "-h", str(picture.height)],
                         input=picture.svg.encode(), capture_output=True, check=True).stdout
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        data = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", data[:10])
            assert depth == 8 and colour == 6, "expected 8-bit RGBA"
        elif kind == b"IDAT":
            idat += data
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    prev = bytearray(stride)
    clear = 0
    for row in range(height):
        f = raw[row * (stride + 1)]
        line = bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        clear += sum(1 for i in range(3, stride, 4) if line[i] == 0)
        prev = line
    return clear / (width * height)


class CharacterArt(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pictures = {n: m.pictures() for n, m in MODULES.items()}

    def test_manifest_lists_exactly_the_pictures_made(self):
        made = []
        for pics in self.pictures.values():
            made += [manifest_key(k, v) for k, v in pics.items()]
        self.assertEqual(len(made), len(set(made)), "two modules make the same picture")
        with open(MANIFEST, encoding="utf-8") as f:
            listed = [ln.strip() for ln in f if ln.strip() and not ln.startswith("#")]
        self.assertEqual(len(listed), len(set(listed)), "a manifest line is repeated")
        self.assertEqual(sorted(listed), sorted(made))

    def test_pictures_are_wellformed_and_repeatable(self):
        for name, pics in self.pictures.items():
            again = MODULES[name].pictures()
            for key, value in pics.items():
                pic = value.picture if isinstance(value, AtlasFrame) else value
                self.assertIsInstance(pic, Picture)
                root = ET.fromstring(pic.svg)
                self.assertEqual((root.get("width"), root.get("height")), (str(pic.width), str(pic.height)), key)
                self.assertEqual(root.get("viewBox"), f"0 0 {pic.width} {pic.height}", key)
                self.assertEqual(again[key], value, f"{key} differs between two runs")

    def test_level_rows_place_each_layer_at_its_drawn_box(self):
        for name, mod in MODULES.items():
            rows = []
            for attr in ("MODEL_ROWS", "SCRATCH_ROWS", "CARE_ROWS", "CARE_SCRATCH", "DRESS_ROWS"):
                rows += getattr(mod, attr, [])
            rows += [getattr(mod, a) for a in ("TAIL_ROW", "EAR_ROW") if hasattr(mod, a)]
            self.assertTrue(rows, name)
            for path, x, y, _z, _visible in rows:
                box = mod.BOXES.get(path)
                if box is None:  # dress-up layers take their category's box
                    folder = path.split("/")[-2]
                    box = mod.DRESS[folder][1]
                self.assertEqual((box.x, box.y), (x, y), f"{path} drawn off its corner")
                self.assertIn(path, self.pictures[name])

    def test_garments_of_a_category_share_one_size(self):
        for name in ("sister", "brother"):
            mod, pics = MODULES[name], self.pictures[name]
            base = "model/sister/" if name == "sister" else "model/brother/"
            for folder, (icons, box, count) in mod.DRESS.items():
                sizes = {(pics[f"{base}dressup/{folder}/{n}.png"].width, pics[f"{base}dressup/{folder}/{n}.png"].height)
                         for n in range(1, count + 1)}
                self.assertEqual(sizes, {(box.w, box.h)}, folder)
            if name == "brother":  # the first garments the brother wears are replaced in place
                for first, folder in (("4.png", "coat"), ("04.png", "pants"), ("3.png", "jacket")):
                    self.assertEqual((pics[base + first].width, pics[base + first].height),
                                     (mod.DRESS[folder][1].w, mod.DRESS[folder][1].h))

    def test_animation_and_expression_frames_match_in_size(self):
        groups = [["model/zebra/laugh.png", "model/zebra/surprise.png", "model/zebra/do not like.png",
                   "model/zebra/mouth animation/1.png", "model/zebra/mouth animation/2.png"],
                  [f"model/zebra/tail animation/{i}.png" for i in range(1, 5)],
                  [f"model/sister/hair/{i}.png" for i in range(1, 4)],
                  [f"model/lion/spa/stakes/{i}.png" for i in range(1, 4)],
                  ["model/lion/spa/messy mane/1.png", "model/lion/spa/messy mane/2.png"],
                  [f"model/hippo/ear Animation/{i}.png" for i in range(1, 4)]]
        groups += [[f"model/lion/spa/vines/{i}-1.png", f"model/lion/spa/vines/{i}-2.png"] for i in range(1, 6)]
        every = {}
        for pics in self.pictures.values():
            every.update(pics)
        for g in groups:
            self.assertEqual(len({(every[p].width, every[p].height) for p in g}), 1, g[0])

    def test_rub_off_pictures_are_irregular(self):
        for name, key in (("zebra", "model/zebra/spa/mud.png"), ("sister", "model/sister/spa/mud.png"),
                          ("lion", "model/lion/spa/bruise.png")):
            share = alpha_share(self.pictures[name][key])
            self.assertGreater(share, 0.2, key)
            self.assertLess(share, 0.9, key)

    def test_paint_in_pictures_cover_enough_to_complete(self):
        # A paint-in task completes when the layer's transparent share drops below its threshold,
        # so the picture must leave clearly less than that transparent.
        for name, key, threshold in (("zebra", "model/zebra/spa/foam dust.png", 0.708),
                                     ("hippo", "model/hippo/spa/foam dust.png", 0.76),
                                     ("hippo", "model/hippo/spa/yellow teeth foam.png", 0.58)):
            share = alpha_share(self.pictures[name][key])
            self.assertLess(share, threshold - 0.15, key)


if __name__ == "__main__":
    unittest.main()

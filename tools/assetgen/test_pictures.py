#!/usr/bin/env python3
"""Checks of the scenery and screen art: sprites end inside their pictures (no shape cut flat at
an edge), animation frames are moved alike, and the more-games page is dark enough for its white
"Coming Soon..." label. Run: python3 tools/assetgen/test_pictures.py"""
import io
import os
import subprocess
import sys
import unittest

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "pictures"))

import home  # noqa: E402
import journey_map  # noqa: E402
import menus  # noqa: E402

# Alpha above which an edge pixel counts as drawn: the faint glow of a station sign is fine.
EDGE_ALPHA = 8


def render(picture):
    png = subprocess.run(["rsvg-convert", "-w", str(picture.width), "-h", str(picture.height)],
                         input=picture.svg.encode(), capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def cut_edges(image):
    alpha = image.getchannel("A")
    w, h = image.size
    strips = {"top": (0, 0, w, 1), "bottom": (0, h - 1, w, h), "left": (0, 0, 1, h),
              "right": (w - 1, 0, w, h)}
    return [side for side, box in strips.items() if max(alpha.crop(box).getdata()) > EDGE_ALPHA]


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


class Pictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.all = {**journey_map.pictures(), **home.pictures(), **menus.pictures()}

    def sprites(self):
        """The map's scenery, animals and clouds and the home scene's figures and play button."""
        for path, picture in sorted(self.all.items()):
            if path.startswith(("map/tree", "map/cloud/", "map/zebra/", "map/hippo/",
                                "map/monkey/", "map/tigger/", "map/lion/", "map/giraffe/")) or (
                    path.startswith("home/") and path[5:6].isdigit() or path == "home/play.png"):
                yield path, picture

    def test_no_sprite_is_cut_at_an_edge_of_its_picture(self):
        checked = 0
        for path, picture in self.sprites():
            with self.subTest(path):
                self.assertEqual(cut_edges(render(picture)), [])
                checked += 1
        self.assertGreater(checked, 40)

    def test_the_idle_frames_of_a_map_animal_are_placed_alike(self):
        for folder in journey_map.ANIMALS:
            frames = [render(self.all[f"map/{folder}/{f}.png"]) for f in (1, 2, 3)]
            # The shadow and the feet do not move between frames.
            bottoms = {f.getchannel("A").point(lambda a: 255 if a > EDGE_ALPHA else 0).getbbox()[3]
                       for f in frames}
            with self.subTest(folder):
                self.assertEqual(len(bottoms), 1)

    def test_white_text_reads_on_the_more_games_page(self):
        for path, picture in self.all.items():
            if not (path.startswith("moregames/") and path.endswith("/bg.png")):
                continue
            with self.subTest(path):
                image = render(picture)
                w, h = image.size
                centre = image.crop((w // 4, h * 2 // 5, w * 3 // 4, h * 3 // 5)).convert("RGB")
                pixels = list(centre.getdata())
                mean = [sum(p[i] for p in pixels) / len(pixels) for i in range(3)]
                contrast = 1.05 / (luminance(mean) + 0.05)
                self.assertGreaterEqual(contrast, 4.5, f"white on {mean}")


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""docs/screenshots: every picture has the script (or contact-sheet line) that makes it and a row
in its README, the committed pictures are exactly the ones the player takes now, and the runner
makes them.

    screenshots_test.py [--every-shot] PLAYER
"""
from __future__ import annotations

import concurrent.futures
import pathlib
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

# --every-shot: every shot is taken again and compared (the sanitizer build takes only one).
EVERY_SHOT = "--every-shot" in sys.argv
if EVERY_SHOT:
    sys.argv.remove("--every-shot")
PLAYER = pathlib.Path(sys.argv.pop(1)) if len(sys.argv) > 1 else None
ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import screenshots  # noqa: E402

DOCS = ROOT / "docs" / "screenshots"


def dark_box_share(path: pathlib.Path, side: int = 8) -> float:
    """Share of the side x side blocks that are wholly nearly black. The game's art has thin dark
    outlines only; the software blend fault drew solid dark boxes."""
    with Image.open(path) as picture:
        rgb = picture.convert("RGB")
    pixels = rgb.load()
    w, h = rgb.size
    blocks = dark = 0
    for top in range(0, h - side + 1, side):
        for left in range(0, w - side + 1, side):
            blocks += 1
            dark += all(max(pixels[left + x, top + y]) < 48
                        for y in range(side) for x in range(side))
    return dark / blocks


class Screenshots(unittest.TestCase):
    def test_every_picture_has_its_source_and_its_readme_row(self):
        made = {s.name for s in screenshots.shots([])} | {n for n, _, _ in screenshots.sheets([])}
        committed = {p.stem for p in DOCS.glob("*.png")}
        self.assertEqual(committed, made)
        readme = (DOCS / "README.md").read_text(encoding="utf-8")
        for name in made:
            self.assertIn(f"`{name}.png`", readme)

    def test_committed_shots_show_no_dark_boxes(self):
        for shot in screenshots.shots([]):
            if shot.name.startswith("landscape-"):
                continue  # black bars by design; checked below
            with self.subTest(shot.name):
                self.assertLess(dark_box_share(DOCS / f"{shot.name}.png"), 0.005)

    def test_sideways_shots_show_the_upright_frame_between_bars(self):
        shots = [s for s in screenshots.shots([]) if s.name.startswith("landscape-")]
        self.assertEqual(len(shots), 7)
        for shot in shots:
            with self.subTest(shot.name), Image.open(DOCS / f"{shot.name}.png") as picture:
                rgb = picture.convert("RGB")
                w, h = rgb.size
                self.assertGreater(w, h)
                # The frame is two thirds as wide as the screen is high, in the middle.
                bar = round((w - h * 2 / 3) / 2) - 4  # the scaling blurs the edge
                for x in list(range(bar)) + list(range(w - bar, w)):
                    brightest = max(max(rgb.getpixel((x, y))) for y in range(0, h, 4))
                    self.assertLess(brightest, 8, f"column {x}")
                middle = {rgb.getpixel((w // 2, y)) for y in range(0, h, 4)}
                self.assertGreater(len(middle), 4, "the game shows in the middle")

    @unittest.skipIf(PLAYER is None, "no player given")
    def test_the_runner_takes_a_shot_with_the_player(self):
        with tempfile.TemporaryDirectory(prefix="safari-shot-test-") as out:
            subprocess.run([sys.executable, str(ROOT / "tools" / "screenshots.py"),
                            "--player", str(PLAYER), "--out", out, "map-iphone4"],
                           check=True, capture_output=True)
            written = pathlib.Path(out) / "map-iphone4.png"
            with Image.open(written) as picture:
                self.assertEqual(picture.size, (320, 480))
            self.assertLess(dark_box_share(written), 0.005)

    @unittest.skipIf(PLAYER is None or not EVERY_SHOT, "no player given, or one shot only")
    def test_the_committed_shots_are_the_ones_the_player_takes_now(self):
        """The pictures the runner takes with this build, pixel for pixel the committed ones
        (`make screenshots` rewrites them when the game's look changes)."""
        with tempfile.TemporaryDirectory(prefix="safari-shot-test-") as work:
            out = pathlib.Path(work) / "out"
            out.mkdir()
            runs = pathlib.Path(work) / "runs"
            runs.mkdir()
            taken = screenshots.shots([])
            with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
                done = list(pool.map(
                    lambda shot: screenshots.take(shot, PLAYER, None, out, runs), taken))
            self.assertTrue(all(done), [s.name for s, ok in zip(taken, done) if not ok])
            differ = []
            for shot in taken:
                with Image.open(out / f"{shot.name}.png") as now, \
                        Image.open(DOCS / f"{shot.name}.png") as committed:
                    if now.size != committed.size or \
                            now.convert("RGBA").tobytes() != committed.convert("RGBA").tobytes():
                        differ.append(shot.name)
            self.assertEqual(differ, [], "run `make screenshots` if the change is meant")


if __name__ == "__main__":
    unittest.main()

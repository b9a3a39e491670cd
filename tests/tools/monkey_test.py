#!/usr/bin/env python3
"""The random-touch run's segments: started in front of a station, each opens that station's
level, and a care level is played through its last task, so its ending (the saved look, the
raised progress) comes under the random touches.

    monkey_test.py PLAYER REPO
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

PLAYER = os.path.abspath(sys.argv.pop(1))
REPO = os.path.abspath(sys.argv.pop(1))
SEGMENT = os.path.join(REPO, "tools", "monkey", "segment.py")


def play_segment(station, device="iphone4", platform="desktop", seconds=8):
    """Runs one segment in a fresh folder; its exit status, the player's log and the store."""
    with tempfile.TemporaryDirectory(prefix="safari-monkey-") as work:
        writable = os.path.join(work, "writable")
        os.makedirs(writable)
        log = os.path.join(work, "log.txt")
        run = subprocess.run(
            [sys.executable, SEGMENT, "--player", PLAYER, "--device", device, "--platform",
             platform, "--writable", writable, "--station", str(station), "--seconds",
             str(seconds), "--seed", "3", "--log", log, "--", "--mute", "--seed", "3",
             "--more-games-url", "http://127.0.0.1:9/"],
            capture_output=True, text=True, timeout=600,
            env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        with open(log, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        store = {}
        if os.path.exists(os.path.join(writable, "keyvalues.json")):
            with open(os.path.join(writable, "keyvalues.json"), encoding="utf-8") as f:
                store = json.load(f)
        return run, lines, store


class MonkeySegments(unittest.TestCase):
    def test_a_care_level_ends_under_the_random_touches(self):
        for station, look in ((1, "model-level1.png"), (7, "model-level7.png")):
            with self.subTest(station=station):
                run, log, store = play_segment(station)
                self.assertIn(run.returncode, (0, 1), run.stdout + run.stderr)
                self.assertIn("station %d played through its last task" % station, run.stdout)
                self.assertIn("checklist done: 5", log)
                self.assertIn("--------------save %s Succeed!-----------" % look, log)
                self.assertGreaterEqual(store.get("STEP_INDEX", 0), station)

    def test_every_other_station_opens_its_level(self):
        cases = ((2, "MemoryCardLayer"), (5, "DressLayer"), (8, "WhackMoleLayer"),
                 (10, "DressLayer"), (0, "JourneyMap"))
        for station, scene in cases:
            with self.subTest(station=station):
                run, log, _ = play_segment(station, device="ipad", platform="ios", seconds=4)
                self.assertIn(run.returncode, (0, 1), run.stdout + run.stderr)
                self.assertNotIn("prelude cut short", run.stdout)
                self.assertIn("replay: scene " + scene, log)


if __name__ == "__main__":
    unittest.main()

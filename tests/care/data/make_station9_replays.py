#!/usr/bin/env python3
"""Writes the replay scripts that play station 9 (the lion) from a journey at station 8 to the map.

    python3 tests/care/data/make_station9_replays.py     # rewrites station9-*.replay here

It also writes the lion's screenshot scripts of docs/screenshots/scripts (lion-start-DEVICE and
lion-ticked-DEVICE): the same play up to the picture, for `make screenshots`.

The store the test starts from holds "STEP_INDEX" 8 with the car at station 8. The points come
from the level's data: where each tool sits on the bench, where its working point lies from the
finger while it is held, and where the model's parts lie on the screen (model centre at the
canvas centre plus the level's offset, scaled about it)."""

import os
import sys

sys.dont_write_bytecode = True  # no cache beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_station1_replays as station1  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SHOTS = os.path.join(HERE, "..", "..", "..", "docs", "screenshots", "scripts")
STORE = '{"CAR_POSTITION": 8, "STEP_INDEX": 8}'
# The screenshot scripts: the replay's picture each one ends with, and what it shows.
SHOT_SCRIPTS = {
    "start": "The lion's level (station 9) after its story card, from a journey at station 8.",
    "ticked": "The lion's level with all five tasks ticked, before the pass popup.",
}

DEVICES = {
    "iphone4": dict(canvas=(640, 960), offset=(-5, -100), scale=0.8, play=(320, 140),
                    station9=(480, 809),
                    tools={1: (18, 530), 2: (9, 700), 3: (12, 356), 4: (10, 202), 5: (6, 26)}),
    "iphone5": dict(canvas=(640, 1136), offset=(10, -85), scale=0.85, play=(320, 140),
                    station9=(480, 869),
                    tools={1: (18, 610), 2: (11, 812), 3: (12, 430), 4: (8, 276), 5: (4, 100)}),
    "ipad": dict(canvas=(768, 1024), offset=(30, -40), scale=1.0, play=(384, 150),
                 station9=(569, 847),
                 tools={1: (17, 552), 2: (10, 714), 3: (7, 382), 4: (11, 211), 5: (8, 41)}),
}
# Normal picture of each tool, and its working point minus the finger while held (the tool is
# centred under the finger, shifted by its centre offset).
TOOL_SIZE = {1: (130, 170), 2: (150, 150), 3: (150, 120), 4: (130, 140), 5: (160, 176)}
WORKING = {1: (-15, 120), 2: (-85, 55), 3: (-65, -10), 4: (-55, 30), 5: (57, 118)}
CHOP = ((200, 500), (400, 350))  # the chop area over the stump, model points
VINES = [((248, 441), (270, 64)), ((248, 372), (270, 64)), ((248, 262), (270, 64)),
         ((241, 163), (270, 64)), ((375, 91), (130, 60))]
BRUISE = ((297, 247), (110, 90))
INSECTS = [(268, 529), (519, 695), (452, 354), (278, 249)]  # lower-left corners, 64 x 64
MANE = ((145, 82), (470, 840))
DISH = (300, 110)  # the dish picture; it comes in flush with the right edge at height 100


class Script(station1.Script):
    """The station-1 script writer with single touch events for strokes that pause."""

    def down(self, p):
        self.at(self.t, "down %.1f %.1f" % p)

    def move(self, p):
        self.t += station1.STEP
        self.at(self.t, "move %.1f %.1f" % p)

    def up(self, p):
        self.t += station1.STEP
        self.at(self.t, "up %.1f %.1f" % p)


def build(name, d):
    canvas = station1.Canvas(d)
    cw, ch = canvas.cw, canvas.ch
    world, middle = canvas.world, canvas.middle

    def tool_centre(n):
        x, y = d["tools"][n]
        w, h = TOOL_SIZE[n]
        return (x + w / 2, y + h / 2)

    def finger(n, wp):
        return (wp[0] - WORKING[n][0], wp[1] - WORKING[n][1])

    def towards(n, target, steps=8):
        start = tool_centre(n)
        first = (start[0] + WORKING[n][0], start[1] + WORKING[n][1])
        return [start] + [finger(n, (first[0] + (target[0] - first[0]) * i / steps,
                                     first[1] + (target[1] - first[1]) * i / steps))
                          for i in range(1, steps + 1)]

    sc = Script([f"# Station 9 (lion) on the {name} class from a journey at station 8:",
                 "# home, the map, the five tasks, the pass popup and back to the map.",
                 "# Made by make_station9_replays.py."])
    sc.at(0.5, "store")
    sc.at(3, "tap %d %d" % d["play"])
    # The car drives on from station 8 to station 9, which becomes tappable on arrival. The tap
    # goes between two rows of the drifting clouds (they take touches and drift at random).
    sc.at(14, "tap %d %d" % d["station9"])
    # The story card closes by itself 6 s after it opened; then the five tasks.
    sc.at(29.5, "screenshot start.png")
    sc.at(30, "store")

    sc.lines.append("# task 2 first: the axe into the stump; the chop takes 4.8 s")
    sc.stroke(towards(2, middle(CHOP)))
    sc.wait(4.7)

    sc.lines.append("# task 1: the scissors through the five vines, resting on each for its cut")
    sc.down(tool_centre(1))
    for rect in VINES:
        sc.move(finger(1, middle(rect)))
        sc.wait(0.6)
    sc.up(finger(1, middle(VINES[-1])))
    sc.wait(1.6)

    sc.lines.append("# task 3: the healing tool rubs the bruise off, twice over")
    (bx, by), (bw, bh) = BRUISE
    lo, hi = world((bx - 10, by - 10)), world((bx + bw + 10, by + bh + 10))
    rub = [tool_centre(3)]
    for _ in range(2):
        y, left = lo[1], True
        while y <= hi[1] + 5:
            row = min(y, hi[1])
            xs = [lo[0] + (hi[0] - lo[0]) * i / 4 for i in range(5)]
            rub += [finger(3, (x, row)) for x in (xs if left else xs[::-1])]
            y += 10
            left = not left
    sc.stroke(rub)

    sc.lines.append("# task 4: each insect into the dish; the tweezers stay where they are let go")
    dish = (cw - DISH[0] / 2, 100)
    drop = (dish[0] - DISH[0] / 2 + 100, dish[1] - DISH[1] / 2 + 60)  # in its catch zone
    grip = tool_centre(4)
    for corner in INSECTS:
        sc.down(grip)
        sc.wait(0.6)  # the dish slides in
        sc.move(finger(4, world((corner[0] + 32, corner[1] + 32))))
        sc.move(finger(4, drop))
        sc.up(finger(4, drop))
        sc.wait(1.0)
        grip = (drop[0] + 15, drop[1] - 15)  # their tip
    sc.wait(0.5)

    sc.lines.append("# task 5: nine passes of the comb through the mane")
    c = middle(MANE)
    inside, outside = (c[0] - 30, c[1]), (c[0] + 150, c[1])
    sc.down(tool_centre(5))
    for _ in range(9):
        sc.move(finger(5, inside))
        sc.move(finger(5, outside))
    sc.up(finger(5, outside))
    sc.wait(1.5)
    sc.at(sc.t, "screenshot ticked.png")

    sc.lines.append("# all five ticked: 3 s later the lion is saved and the pass popup shows")
    sc.wait(2.0)
    sc.at(sc.t, "screenshot pass.png")
    panel = ((cw - station1.PASS_PANEL[0]) / 2, (ch - station1.PASS_PANEL[1]) / 2)
    sc.at(sc.t + 0.2, "tap %.1f %.1f" % (panel[0] + 150 + 100, panel[1] + 30 + 48))
    sc.lines.append("# back on a new map: the car drives on to station 10")
    sc.wait(12)
    sc.at(sc.t, "screenshot back-on-map.png")
    sc.at(sc.t, "store")
    sc.at(sc.t + 0.5, "quit")
    return "\n".join(sc.lines) + "\n"


def shot_script(replay, device, picture, what):
    """The replay up to its screenshot `picture`, which becomes the runner's $SHOT."""
    lines = [f"# {what}", f"#! --device {device}", f"#! store {STORE}",
             "# Made by tests/care/data/make_station9_replays.py."]
    for line in replay.splitlines():
        if line.startswith("#"):
            continue
        if line.endswith(f"screenshot {picture}.png"):
            lines.append(line.replace(f"{picture}.png", "$SHOT"))
            break
        if " screenshot " not in line:
            lines.append(line)
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    for name, d in DEVICES.items():
        with open(os.path.join(HERE, f"station9-{name}.replay"), "w") as f:
            f.write(build(name, d))
    for name, d in DEVICES.items():
        replay = build(name, d)
        for picture, what in SHOT_SCRIPTS.items():
            with open(os.path.join(SHOTS, f"lion-{picture}-{name}.replay"), "w") as f:
                f.write(shot_script(replay, name, picture, what))

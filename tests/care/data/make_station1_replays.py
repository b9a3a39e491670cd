#!/usr/bin/env python3
"""Writes the replay scripts that play station 1 (the zebra) from a fresh start to the map.

    python3 tests/care/data/make_station1_replays.py     # rewrites station1-*.replay here

The points come from the level's data: where each tool sits on the bench, where its working
point lies from the finger while it is held, and where the model's parts lie on the screen
(model centre at the canvas centre plus the level's offset, scaled about it)."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

DEVICES = {
    "iphone4": dict(canvas=(640, 960), offset=(-5, -100), scale=0.8, play=(320, 140),
                    station1=(257, 130),
                    tools={1: (9, 700), 2: (18, 530), 3: (12, 356), 4: (10, 202), 5: (6, 26)}),
    "ipad": dict(canvas=(768, 1024), offset=(30, -50), scale=1.0, play=(384, 150),
                 station1=(321, 92),
                 tools={1: (10, 714), 2: (17, 552), 3: (7, 382), 4: (11, 211), 5: (8, 41)}),
}
# Normal picture of each tool, and its working point minus the finger while held.
TOOL_SIZE = {1: (150, 130), 2: (180, 160), 3: (160, 150), 4: (150, 130), 5: (160, 206)}
WORKING = {1: (0, 0), 2: (-1, -234), 3: (20, 45), 4: (-39, -32), 5: (57, 103)}
FOAM = ((139, 198), (560, 600))  # the foam and mud layers, model points
BRUISE = ((465, 288), (70, 60))
MOUTH = (220, 580)
SELECT_BOX = (560, 680)  # the plaster designs; design 2 at (230, 468), 110 x 130
PASS_PANEL = (500, 520)  # confirm button at (150, 30), 200 x 96
STEP = 0.02


class Script:
    def __init__(self, device):
        self.lines = [f"# Station 1 (zebra) on the {device} class from a fresh writable directory:",
                      "# home, the map, the five tasks, the pass popup and back to the map.",
                      "# Made by make_station1_replays.py."]
        self.t = 0.0

    def at(self, t, text):
        self.t = max(self.t, t)
        self.lines.append(f"{self.t:.2f} {text}")

    def wait(self, seconds):
        self.t += seconds

    def stroke(self, fingers):
        self.at(self.t, "down %.1f %.1f" % fingers[0])
        for p in fingers[1:]:
            self.t += STEP
            self.at(self.t, "move %.1f %.1f" % p)
        # The working point follows the tool's place before each move: once more.
        self.t += STEP
        self.at(self.t, "move %.1f %.1f" % fingers[-1])
        self.t += STEP
        self.at(self.t, "up %.1f %.1f" % fingers[-1])
        self.wait(0.8)  # the tool glides home and rests 0.5 s


def build(name, d):
    cw, ch = d["canvas"]
    centre = (cw / 2 + d["offset"][0], ch / 2 + d["offset"][1])
    s = d["scale"]

    def world(p):
        return (centre[0] + (p[0] - cw / 2) * s, centre[1] + (p[1] - ch / 2) * s)

    def tool_centre(n):
        x, y = d["tools"][n]
        w, h = TOOL_SIZE[n]
        return (x + w / 2, y + h / 2)

    def finger(n, wp):
        return (wp[0] - WORKING[n][0], wp[1] - WORKING[n][1])

    def zigzag(n, spacing=30, per_row=6):
        (x0, y0), (w, h) = FOAM
        lo, hi = world((x0, y0)), world((x0 + w, y0 + h))
        points = [tool_centre(n)]
        y, left = lo[1], True
        while y <= hi[1] + spacing / 2:
            row = min(y, hi[1])
            xs = [lo[0] + (hi[0] - lo[0]) * i / per_row for i in range(per_row + 1)]
            for x in (xs if left else xs[::-1]):
                points.append(finger(n, (x, row)))
            y += spacing
            left = not left
        return points

    sc = Script(name)
    sc.at(0.5, "store")
    sc.at(3, "tap %d %d" % d["play"])
    sc.at(10, "tap %d %d" % d["station1"])
    sc.at(17, "screenshot story.png")
    # The story card closes by itself 6 s after it opened; then the five tasks.
    sc.at(30, "screenshot scene.png")
    sc.lines.append("# task 1: foam")
    sc.stroke(zigzag(1))
    sc.lines.append("# task 2: rinse")
    sc.stroke(zigzag(2))
    sc.lines.append("# task 3: mud")
    sc.stroke(zigzag(3))
    sc.lines.append("# task 4: the plaster box into the bruise, then design 2")
    (bx, by), (bw, bh) = BRUISE
    bruise = world((bx + bw / 2, by + bh / 2))
    start = tool_centre(4)
    sc.stroke([start] + [finger(4, (start[0] + (bruise[0] - start[0]) * i / 8,
                                   start[1] + (bruise[1] - start[1]) * i / 8))
                         for i in range(1, 9)])
    sc.wait(0.5)
    box = ((cw - SELECT_BOX[0]) / 2, (ch - SELECT_BOX[1]) / 2)
    sc.at(sc.t, "tap %.1f %.1f" % (box[0] + 230 + 55, box[1] + 468 + 65))
    sc.wait(1.0)
    sc.lines.append("# task 5: the carrot to the mouth")
    mouth = world(MOUTH)
    start = tool_centre(5)
    path = [start] + [finger(5, (start[0] + 57 + (mouth[0] - start[0] - 57) * i / 8,
                                 start[1] + 103 + (mouth[1] - start[1] - 103) * i / 8))
                      for i in range(1, 9)]
    sc.stroke(path)
    sc.wait(3.0)
    sc.lines.append("# all five ticked: 3 s later the zebra is saved and the pass popup shows")
    sc.wait(3.5)
    sc.at(sc.t, "screenshot pass.png")
    panel = ((cw - PASS_PANEL[0]) / 2, (ch - PASS_PANEL[1]) / 2)
    sc.at(sc.t + 0.2, "tap %.1f %.1f" % (panel[0] + 150 + 100, panel[1] + 30 + 48))
    sc.lines.append("# back on a new map: the car drives on to station 2")
    sc.wait(12)
    sc.at(sc.t, "screenshot back-on-map.png")
    sc.at(sc.t, "store")
    sc.at(sc.t + 0.5, "quit")
    return "\n".join(sc.lines) + "\n"


if __name__ == "__main__":
    for name, d in DEVICES.items():
        with open(os.path.join(HERE, f"station1-{name}.replay"), "w") as f:
            f.write(build(name, d))

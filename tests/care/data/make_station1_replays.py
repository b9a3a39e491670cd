#!/usr/bin/env python3
"""Writes the replay scripts that play station 1 (the zebra) from a fresh start to the map,
and the screenshot scripts of the care scene.

    python3 tests/care/data/make_station1_replays.py

rewrites station1-{iphone4,iphone5,ipad}.replay here (played by the care tests and the journey;
Android, laid out as the iPhone-5 class on every frame, plays the iPhone-5 one) and docs/screenshots/scripts/care-{story,mid-task,all-ticked}-{iphone4,iphone5,ipad}.replay.

The points come from the level's data: where each tool sits on the bench, where its working
point lies from the finger while it is held, and where the model's parts lie on the screen
(model centre at the canvas centre plus the level's offset, scaled about it)."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
SHOTS = os.path.join(HERE, "..", "..", "..", "docs", "screenshots", "scripts")

DEVICES = {
    "iphone4": dict(canvas=(640, 960), offset=(-5, -100), scale=0.8, play=(320, 140),
                    station1=(257, 130),
                    tools={1: (9, 700), 2: (18, 530), 3: (12, 356), 4: (10, 202), 5: (6, 26)}),
    "ipad": dict(canvas=(768, 1024), offset=(30, -50), scale=1.0, play=(384, 150),
                 station1=(321, 92),
                 tools={1: (10, 714), 2: (17, 552), 3: (7, 382), 4: (11, 211), 5: (8, 41)}),
    "iphone5": dict(canvas=(640, 1136), offset=(10, -85), scale=0.9, play=(320, 160),
                    station1=(257, 190),
                    tools={1: (11, 812), 2: (18, 610), 3: (12, 446), 4: (8, 276), 5: (4, 100)}),
}
# The checklist button's lower-left corner (it is 120 x 130).
CHECKLIST = {"iphone4": (500, 30), "iphone5": (500, 80), "ipad": (620, 40)}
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
    def __init__(self, header):
        self.lines = list(header)
        self.t = 0.0

    def text(self):
        return "\n".join(self.lines) + "\n"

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
        self.t += STEP
        self.at(self.t, "up %.1f %.1f" % fingers[-1])
        self.wait(0.8)  # the tool glides home and rests 0.5 s


class Canvas:
    """A care level's screen on one device class (d: a DEVICES entry): model points on the
    screen, the model centre standing at the canvas centre plus the level's offset, scaled
    about it. The station-7 and station-9 generators use it too."""

    def __init__(self, d):
        self.cw, self.ch = d["canvas"]
        self.centre = (self.cw / 2 + d["offset"][0], self.ch / 2 + d["offset"][1])
        self.scale = d["scale"]

    def world(self, p):
        s = self.scale
        return (self.centre[0] + (p[0] - self.cw / 2) * s, self.centre[1] + (p[1] - self.ch / 2) * s)

    def middle(self, rect):
        """The screen point of the middle of a model rectangle ((x, y), (w, h))."""
        (x, y), (w, h) = rect
        return self.world((x + w / 2, y + h / 2))


class Level(Canvas):
    """The zebra's places on one device class."""

    def __init__(self, name, d):
        super().__init__(d)
        self.name, self.d = name, d

    def tool_centre(self, n):
        x, y = self.d["tools"][n]
        w, h = TOOL_SIZE[n]
        return (x + w / 2, y + h / 2)

    @staticmethod
    def finger(n, wp):
        return (wp[0] - WORKING[n][0], wp[1] - WORKING[n][1])

    def zigzag(self, n, spacing=30, per_row=6):
        (x0, y0), (w, h) = FOAM
        lo, hi = self.world((x0, y0)), self.world((x0 + w, y0 + h))
        points = [self.tool_centre(n)]
        y, left = lo[1], True
        while y <= hi[1] + spacing / 2:
            row = min(y, hi[1])
            xs = [lo[0] + (hi[0] - lo[0]) * i / per_row for i in range(per_row + 1)]
            for x in (xs if left else xs[::-1]):
                points.append(self.finger(n, (x, row)))
            y += spacing
            left = not left
        return points

    def line_to(self, n, target, steps=8):
        """From tool n's place on the bench until its working point is at the target."""
        start = self.tool_centre(n)
        wp0 = (start[0] + WORKING[n][0], start[1] + WORKING[n][1])
        return [start] + [self.finger(n, (wp0[0] + (target[0] - wp0[0]) * i / steps,
                                          wp0[1] + (target[1] - wp0[1]) * i / steps))
                          for i in range(1, steps + 1)]

    def centred(self, size, corner):
        """A point of a popup panel of `size` centred on the canvas, from its lower-left."""
        return ((self.cw - size[0]) / 2 + corner[0], (self.ch - size[1]) / 2 + corner[1])

    def to_the_level(self, sc):
        sc.at(0.5, "store")
        sc.at(3, "tap %d %d" % self.d["play"])
        sc.at(10, "tap %d %d" % self.d["station1"])

    def five_tasks(self, sc):
        sc.lines.append("# task 1: foam")
        sc.stroke(self.zigzag(1))
        sc.lines.append("# task 2: rinse")
        sc.stroke(self.zigzag(2))
        sc.lines.append("# task 3: mud")
        sc.stroke(self.zigzag(3))
        sc.lines.append("# task 4: the plaster box into the bruise, then design 2")
        (bx, by), (bw, bh) = BRUISE
        sc.stroke(self.line_to(4, self.world((bx + bw / 2, by + bh / 2))))
        sc.wait(0.5)
        sc.at(sc.t, "tap %.1f %.1f" % self.centred(SELECT_BOX, (230 + 55, 468 + 65)))
        sc.wait(1.0)
        sc.lines.append("# task 5: the carrot to the mouth")
        sc.stroke(self.line_to(5, self.world(MOUTH)))
        sc.wait(3.0)
        sc.lines.append("# all five ticked: 3 s later the zebra is saved and the pass popup shows")
        sc.wait(3.5)


def build(name, d):
    level = Level(name, d)
    sc = Script([f"# Station 1 (zebra) on the {name} class from a fresh writable directory:",
                 "# home, the map, the five tasks, the pass popup and back to the map.",
                 "# Made by make_station1_replays.py."])
    level.to_the_level(sc)
    sc.at(17, "screenshot story.png")
    # The story card closes by itself 6 s after it opened; then the five tasks.
    sc.at(30, "screenshot scene.png")
    level.five_tasks(sc)
    sc.at(sc.t, "screenshot pass.png")
    sc.at(sc.t + 0.2, "tap %.1f %.1f" % level.centred(PASS_PANEL, (150 + 100, 30 + 48)))
    sc.lines.append("# back on a new map: the car drives on to station 2")
    sc.wait(12)
    sc.at(sc.t, "screenshot back-on-map.png")
    sc.at(sc.t + 0.5, "store")
    sc.at(sc.t + 0.5, "quit")
    return sc.text()


def shot(name, d, kind):
    level = Level(name, d)
    what = {
        "story": "The zebra's care scene opening with its story card.",
        "mid-task": "Foaming the zebra: the sponge held over it, the progress bar counting.",
        "all-ticked": "All five tasks done: the zebra clean with its plaster, the checklist open "
                      "with five ticks (the pass popup closed).",
    }[kind]
    sc = Script([f"# {what}", f"#! --device {name}", "# Made by tests/care/data/make_station1_replays.py."])
    level.to_the_level(sc)
    if kind == "story":
        sc.at(14.5, "screenshot $SHOT")
    elif kind == "mid-task":
        points = level.zigzag(1, spacing=40, per_row=10)[:60]
        sc.at(30, "down %.1f %.1f" % points[0])
        for p in points[1:]:
            sc.t += STEP
            sc.at(sc.t, "move %.1f %.1f" % p)
        sc.at(sc.t + 0.3, "screenshot $SHOT")
    else:
        sc.t = 30.0
        level.five_tasks(sc)
        sc.at(sc.t, "tap %.1f %.1f" % level.centred(PASS_PANEL, (40 + 38, 150 + 38)))
        sc.wait(1.0)
        x, y = CHECKLIST[name]
        sc.at(sc.t, "tap %d %d" % (x + 60, y + 65))
        sc.wait(4.0)
        sc.at(sc.t, "screenshot $SHOT")
    return sc.text()


if __name__ == "__main__":
    for name, d in DEVICES.items():
        with open(os.path.join(HERE, f"station1-{name}.replay"), "w") as f:
            f.write(build(name, d))
    for name, d in DEVICES.items():
        for kind in ("story", "mid-task", "all-ticked"):
            with open(os.path.join(SHOTS, f"care-{kind}-{name}.replay"), "w") as f:
                f.write(shot(name, d, kind))

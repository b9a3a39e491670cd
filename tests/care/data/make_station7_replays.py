#!/usr/bin/env python3
"""Writes the replay scripts that play station 7 (the hippo) from a journey that has station 6
done and the car standing there, to the pass popup and back to the map; and the screenshot
scripts of the level at its start and with all five tasks ticked.

    python3 tests/care/data/make_station7_replays.py
    # rewrites station7-{iphone4,iphone5,ipad}.replay here and
    # docs/screenshots/scripts/hippo-{start,done}-{iphone4,iphone5,ipad}.replay

The writable directory starts with {"CAR_POSTITION": 6, "STEP_INDEX": 6}. The points come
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

DEVICES = {
    "iphone4": dict(canvas=(640, 960), offset=(-5, -100), scale=0.8, play=(320, 140),
                    station7=(386, 682),
                    tools={1: (84, 775), 2: (73, 615), 3: (67, 431), 4: (90, 272), 5: (76, 96)}),
    "iphone5": dict(canvas=(640, 1136), offset=(-5, -85), scale=0.85, play=(320, 160),
                    station7=(386, 742),
                    tools={1: (86, 887), 2: (73, 695), 3: (67, 521), 4: (88, 346), 5: (74, 170)}),
    "ipad": dict(canvas=(768, 1024), offset=(30, -40), scale=1.0, play=(384, 150),
                 station7=(464, 705),
                 tools={1: (85, 789), 2: (72, 637), 3: (62, 457), 4: (91, 281), 5: (78, 111)}),
}
# The working point of each carried tool minus the finger while it is held; the cup keeps the
# place where it was grabbed, so its working point stays (45, 130) in its 110 x 150 picture.
WORKING = {1: (58, 225), 2: (-45, 156), 3: (-60, 96), 4: (37, 52), "cup": (-10, 55)}
# Model rectangles: lower-left corner and size.
CLOUD = ((219, 452), (180, 150))
TEETH = ((303, 557), (180, 80))  # the yellow teeth, their foam and the tongue coat
BODY_FOAM = ((222, 147), (500, 360))
DISH = (300, 200)  # the dish picture; the cup stands at (75, 130) in it, the dish at y 150
PASS_PANEL = station1.PASS_PANEL


def build(name, d):
    canvas = station1.Canvas(d)
    cw, ch = canvas.cw, canvas.ch
    world, middle = canvas.world, canvas.middle

    def finger(n, wp):
        return (wp[0] - WORKING[n][0], wp[1] - WORKING[n][1])

    def towards(start, n, target, steps=8):
        # From the finger at `start` until the working point reaches `target`.
        end = finger(n, target)
        return [start] + [(start[0] + (end[0] - start[0]) * i / steps,
                           start[1] + (end[1] - start[1]) * i / steps)
                          for i in range(1, steps + 1)]

    def zigzag(n, rect, spacing, per_row):
        (x0, y0), (w, h) = rect
        lo, hi = world((x0, y0)), world((x0 + w, y0 + h))
        points = [d["tools"][n]]
        y, left = lo[1], True
        while y <= hi[1] + spacing / 2:
            row = min(y, hi[1])
            xs = [lo[0] + (hi[0] - lo[0]) * i / per_row for i in range(per_row + 1)]
            for x in (xs if left else xs[::-1]):
                points.append(finger(n, (x, row)))
            y += spacing
            left = not left
        return points

    sc = station1.Script([f"# Station 7 (hippo) on the {name} class from a journey at station 6:",
                          "# home, the map, the five tasks, the pass popup and back to the map.",
                          "# Made by make_station7_replays.py."])
    sc.at(0.5, "store")
    sc.at(3, "tap %d %d" % d["play"])
    # The map: the car drives on from station 6 to station 7, which becomes tappable. The tap
    # is on the station's foot: a drifting cloud (which takes touches) covers its top then.
    sc.at(14, "tap %d %d" % d["station7"])
    sc.at(20, "screenshot story.png")
    # The story card closes by itself 6 s after it opened; then the five tasks.
    sc.at(32, "screenshot scene.png")
    start = len(sc.lines)
    sc.lines.append("# task 1: the spray to the breath cloud, which fades away in 2 s")
    sc.stroke(towards(d["tools"][1], 1, middle(CLOUD)))
    sc.wait(2.5)
    sc.lines.append("# task 2: brushing foams the teeth and brings the cup in the dish")
    sc.stroke(zigzag(2, TEETH, 10, 4))
    sc.wait(1.0)
    sc.lines.append("# the cup to the teeth: the hippo drinks, gargles and spits")
    cup = (cw - DISH[0] / 2 - DISH[0] / 2 + 75, 150 - DISH[1] / 2 + 130)
    sc.stroke(towards(cup, "cup", middle(TEETH), 6))
    sc.wait(6.5)
    sc.lines.append("# task 3: the scraper on the tongue")
    sc.stroke(towards(d["tools"][3], 3, middle(TEETH)))
    sc.wait(2.5)
    sc.lines.append("# task 4: the sponge foams the body")
    sc.stroke(zigzag(4, BODY_FOAM, 30, 6))
    sc.lines.append("# task 5: the shower button, now that the body is foamed")
    sc.at(sc.t, "tap %d %d" % d["tools"][5])
    sc.wait(3.0)
    done = len(sc.lines), sc.t + 1.0  # the shower head has gone, the pass popup is 2 s off
    sc.lines.append("# all five ticked: 3 s later the hippo is saved and the pass popup shows")
    sc.wait(3.5)
    sc.at(sc.t, "screenshot pass.png")
    panel = ((cw - PASS_PANEL[0]) / 2, (ch - PASS_PANEL[1]) / 2)
    sc.at(sc.t + 0.2, "tap %.1f %.1f" % (panel[0] + 150 + 100, panel[1] + 30 + 48))
    sc.lines.append("# back on a new map: the car drives on to station 8")
    sc.wait(12)
    sc.at(sc.t, "screenshot back-on-map.png")
    sc.at(sc.t, "store")
    sc.at(sc.t + 0.5, "quit")
    return sc.lines, start, done


def shot_script(name, lines, what, t):
    head = [f"# The hippo's level on the {name} class {what}. Made by make_station7_replays.py.",
            f"#! --device {name}", '#! store {"CAR_POSTITION": 6, "STEP_INDEX": 6}']
    body = [line for line in lines[3:] if "screenshot" not in line and " store" not in line]
    return "\n".join(head + body + [f"{t:.2f} screenshot $SHOT"]) + "\n"


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    for name, d in DEVICES.items():
        write(os.path.join(HERE, f"station7-{name}.replay"), "\n".join(build(name, d)[0]) + "\n")
    for name, d in DEVICES.items():
        lines, start, (done, done_t) = build(name, d)
        write(os.path.join(SHOTS, f"hippo-start-{name}.replay"),
              shot_script(name, lines[:start], "at its start", 32))
        write(os.path.join(SHOTS, f"hippo-done-{name}.replay"),
              shot_script(name, lines[:done], "with all five tasks ticked", done_t))

"""The family's safari jeep, drawn in a 130 x 100 box (SVG coordinates), and the brother's head
that peeks out of it. The journey map's atlas and several screens use these."""
from __future__ import annotations

import critters
from svg import P, circle, fmt, group, line, path, rect

CAR_W, CAR_H = 130, 100
BROTHER_W, BROTHER_H = 48, 56


def wheel(cx, cy, r, frame) -> str:
    out = circle(cx, cy, r, P["black"], P["outline"], 3)
    out += circle(cx, cy, r * 0.5, P["grey"], P["outline"], 2.5)
    a = 0 if frame == 1 else 45
    out += group(line(cx - r * 0.45, cy, cx + r * 0.45, cy, P["grey_dark"], 3),
                 line(cx, cy - r * 0.45, cx, cy + r * 0.45, P["grey_dark"], 3),
                 transform=f"rotate({a} {fmt(cx)} {fmt(cy)})")
    return out


def jeep(facing: str = "right", frame: int = 1, sister: bool = True) -> str:
    """The jeep with the sister aboard, facing "right" or "left"; frame 1 or 2 bounces.

    The sister always sits on the right-hand seat and the brother peeks out on the left (his
    sprite lies behind the car), so neither hides the other whichever way the car drives."""
    bob = 0 if frame == 1 else -2
    bar = path("M34 54 L38 10 L60 10 L62 54", None, P["outline"], 7) + path(
        "M34 54 L38 10 L60 10 L62 54", None, P["grey_dark"], 4)
    sis = critters.head("sister", 80, 33, 19) if sister else ""
    shell = "".join([
        path("M104 46 L110 16 L116 16 L112 46 Z", P["sky_light"], P["outline"], 3),
        path("M6 58 Q6 50 16 50 L100 50 L103 44 Q116 44 120 52 L124 56 Q128 60 126 70 "
             "L124 80 L8 80 Q4 80 4 74 Z", P["green"], P["outline"], 4),
        rect(14, 56, 40, 8, "#ffffff", 4, opacity=0.35),
        rect(70, 56, 36, 6, P["yellow"], 3, P["outline"], 2),
        circle(121, 62, 4, P["yellow"], P["outline"], 2),
        rect(2, 64, 8, 10, P["grey_dark"], 2, P["outline"], 2),
    ])
    wheels = wheel(32, 82, 15, frame) + wheel(100, 82, 15, frame)
    if facing == "left":
        shell = group(shell, transform=f"translate({CAR_W} 0) scale(-1 1)")
    return group(bar, sis, shell, transform=f"translate(0 {bob})") + (
        group(wheels, transform=f"translate({CAR_W} 0) scale(-1 1)") if facing == "left" else wheels)


def brother_peek(frame: int = 1) -> str:
    """The brother's head and shoulders, 48 x 56, drawn behind the jeep's body."""
    bob = 0 if frame == 1 else -2
    return group(
        path("M6 56 Q6 40 24 40 Q42 40 42 56 Z", P["green_dark"], P["outline"], 3),
        critters.head("brother", 24, 26, 18),
        transform=f"translate(0 {bob})")

"""Story sketches 1-10: a storybook page per station showing its situation at a glance.
The card's close button sits at (10, 780) from its lower-left corner, so the page leaves the top
left corner free."""
import critters
import scenery
from model import Picture
from svg import (P, blob, circle, clip_rect, doc, ellipse, fmt, group, icon_star, line, path, rect,
                 lighter)

W, H = 600, 850
INSET = (40, 120, 520, 660)


def page(scene_body, defs=""):
    x, y, w, h = INSET
    frame = (rect(6, 12, W - 12, H - 16, "#000000", 36, opacity=0.25)
             + rect(4, 4, W - 12, H - 16, P["cream"], 36, P["outline"], 6)
             + rect(20, 20, W - 44, H - 48, "none", 28, P["orange"], 5, stroke_dasharray="14 12"))
    inner = group(scene_body, transform=f"translate({x} {y})", clip="inset")
    border = rect(x, y, w, h, "none", 24, P["outline"], 5)
    return Picture(W, H, doc(W, H, frame, inner, border,
                             defs=defs + clip_rect("inset", 0, 0, w, h, 24)))


def land(seed):
    w, h = INSET[2], INSET[3]
    defs, body = scenery.savanna(w, h, 0.42, seed=seed, sky_id=f"s{seed}")
    return defs, body


def mud(cx, cy, r, seed):
    return blob(cx, cy, r, 8, 0.3, seed, P["mud"], opacity=0.9)


def sketch(n):
    w, h = INSET[2], INSET[3]
    defs, body = land(100 + n)
    if n == 1:
        body += critters.figure("zebra", w * 0.55, h * 0.42, 110, "wow")
        body += mud(w * 0.45, h * 0.75, 40, 1) + mud(w * 0.7, h * 0.68, 30, 2) + mud(w * 0.52, h * 0.35, 22, 3)
        body += blob(w * 0.66, h * 0.8, 26, 7, 0.2, 4, "#7c4a8a", opacity=0.7)
    elif n in (2, 6):
        cols = 3 if n == 2 else 4
        for i in range(cols * 2):
            x = 70 + (i % cols) * (380 / (cols - 1)) if cols > 1 else w / 2
            y = 200 + (i // cols) * 190
            up = i in (1, 4)
            body += rect(x - 50, y - 70, 100, 140, "#ffffff" if up else P["blue"], 16, P["outline"], 5)
            if up:
                body += critters.head(["lion", "zebra", "hippo"][i % 3], x, y, 38)
            else:
                body += icon_star(x, y, 20, lighter(P["blue"], 0.4), 3)
        body += critters.head("sister", w * 0.2, h * 0.88, 48) + critters.head("brother", w * 0.8, h * 0.88, 48)
    elif n == 3:
        body += critters.figure("sister", w * 0.5, h * 0.36, 120, "wow")
        for (dx, dy, a) in ((-60, -110, -30), (40, -130, 20), (90, -90, 50)):
            body += group(line(0, 0, 70, 0, P["wood"], 9), line(40, 0, 60, -18, P["wood"], 6),
                          transform=f"translate({fmt(w * 0.5 + dx)} {fmt(h * 0.36 + dy)}) rotate({a})")
        body += mud(w * 0.58, h * 0.7, 24, 5) + circle(w * 0.38, h * 0.62, 8, P["black"])
    elif n in (4, 8):
        kinds = ["monkey", "zebra", "lion"] if n == 4 else ["tiger", "hippo", "giraffe"]
        for i, kind in enumerate(kinds):
            x = 100 + i * 160
            body += critters.head(kind, x + 30, h * 0.5 - 40, 50)
            body += scenery.bush(x, h * 0.55, 170, 120, seed=i + n, flowers=2)
        body += critters.head("sister", w * 0.5, h * 0.86, 50)
        body += circle(w * 0.5 + 60, h * 0.78, 16, P["skin"], P["outline"], 4)
    elif n in (5, 10):
        who = "sister" if n == 5 else "brother"
        body += rect(w * 0.62, h * 0.2, 180, 300, P["wood"], 16, P["outline"], 6)
        body += line(w * 0.62 + 20, h * 0.2 + 40, w * 0.62 + 160, h * 0.2 + 40, P["grey_dark"], 6)
        for i, colour in enumerate((P["red"], P["blue"], P["yellow"])):
            x = w * 0.62 + 40 + i * 50
            body += path(f"M{fmt(x)} {fmt(h * 0.2 + 40)} l-22 30 l6 90 l32 0 l6 -90 Z", colour, P["outline"], 4)
        body += critters.figure(who, w * 0.3, h * 0.4, 110, "happy")
        body += icon_star(w * 0.5, h * 0.15, 24) + icon_star(w * 0.12, h * 0.2, 18)
    elif n == 7:
        body += critters.figure("hippo", w * 0.5, h * 0.44, 120, "wow")
        for (x, y) in ((0.3, 0.22), (0.72, 0.28), (0.62, 0.14)):
            body += ellipse(w * x, h * y, 12, 9, P["black"]) + ellipse(w * x - 6, h * y - 10, 9, 6, "#ffffff", opacity=0.8)
            body += ellipse(w * x + 6, h * y - 10, 9, 6, "#ffffff", opacity=0.8)
        body += mud(w * 0.4, h * 0.78, 36, 7) + mud(w * 0.66, h * 0.72, 28, 8)
    elif n == 9:
        body += critters.figure("lion", w * 0.5, h * 0.4, 120, "wow")
        for dx in (-90, -30, 40):
            body += path(f"M{fmt(w * 0.5 + dx)} {fmt(h * 0.3)} q20 60 -6 120 q-20 60 10 110", None, P["green_dark"], 10)
        body += rect(w * 0.12, h * 0.72, 60, 70, P["wood"], 8, P["outline"], 5) + ellipse(w * 0.12 + 30, h * 0.72, 30, 10, P["wood_light"], P["outline"], 4)
    return page(body, defs)


def pictures():
    return {f"Sketch/{n}.png": sketch(n) for n in range(1, 11)}

"""Dress-up and show: room backgrounds (digits 3/2/1 = iPhone-4/iPhone-5/tablet), the benches
("i4i5.png", "ipad.png"), the category buttons with their selection frames and the show stage. The item icons
(LV5/<category>/<n>.png) are drawn with the garments, by the character modules."""
from model import Picture
from svg import (P, Rand, circle, doc, ellipse, fmt, icon_star, line, linear_gradient, path,
                 polygon, radial_gradient, rect, star_points, darker, lighter)

DIGIT_SIZES = {3: (640, 960), 2: (640, 1136), 1: (768, 1024)}


def room(w, h, wall, floor):
    defs = linear_gradient("w", [(0, lighter(wall, 0.3)), (1, wall)])
    body = rect(0, 0, w, h, "url(#w)")
    for x in range(0, w, 60):
        body += rect(x, 0, 30, h * 0.72, "#ffffff", opacity=0.12)
    body += rect(0, h * 0.72, w, h * 0.28, floor)
    for i in range(0, w, 80):
        body += line(i, h * 0.72, i - 60, h, darker(floor, 0.85), 4)
    body += rect(0, h * 0.72 - 10, w, 16, darker(floor, 0.7), 0, P["outline"], 3)
    # Bunting across the top of the wall.
    body += path(f"M0 {fmt(h * 0.05)} Q{fmt(w / 2)} {fmt(h * 0.12)} {fmt(w)} {fmt(h * 0.05)}", None, P["outline"], 3)
    colours = [P["red"], P["yellow"], P["blue"], P["green"], P["purple"], P["orange"]]
    n = 9
    for i in range(n):
        t = (i + 0.5) / n
        x = w * t
        y = h * 0.05 + 2 * t * (1 - t) * h * 0.07  # on the rope
        body += polygon([(x - 24, y), (x + 24, y), (x, y + 46)], colours[i % len(colours)], P["outline"], 3)
    body += "".join(icon_star(x, y, 12, "#ffffff", 2) for x, y in ((w * 0.12, h * 0.22), (w * 0.3, h * 0.3), (w * 0.75, h * 0.26)))
    return Picture(w, h, doc(w, h, body, defs=defs))


def stage(w, h):
    defs = radial_gradient("spot", [(0, "#fff6c0", 0.9), (1, "#fff6c0", 0)])
    body = rect(0, 0, w, h, P["purple_dark"])
    body += rect(0, h * 0.7, w, h * 0.3, P["wood"]) + rect(0, h * 0.7, w, 18, P["wood_dark"])
    for i in range(0, w, 70):
        body += line(i, h * 0.7 + 18, i - 40, h, darker(P["wood"], 0.85), 4)
    body += ellipse(w / 2, h * 0.55, w * 0.45, h * 0.32, "url(#spot)")
    for side in (0, 1):
        x0 = 0 if side == 0 else w
        sgn = 1 if side == 0 else -1
        body += path(f"M{fmt(x0)} 0 L{fmt(x0 + sgn * w * 0.22)} 0 Q{fmt(x0 + sgn * w * 0.12)} {fmt(h * 0.4)} "
                     f"{fmt(x0 + sgn * w * 0.16)} {fmt(h * 0.78)} L{fmt(x0)} {fmt(h * 0.8)} Z", P["red"], P["outline"], 5)
        for k in (0.06, 0.12):
            body += path(f"M{fmt(x0 + sgn * w * k)} 0 Q{fmt(x0 + sgn * w * (k - 0.03))} {fmt(h * 0.4)} "
                         f"{fmt(x0 + sgn * w * (k + 0.02))} {fmt(h * 0.78)}", None, P["red_dark"], 5)
    scallop = "".join(circle(x, 30, 36, P["red"], P["outline"], 4) for x in range(0, w + 60, 64))
    body += rect(0, 0, w, 40, P["red"]) + scallop + rect(0, 0, w, 24, P["yellow"], 0, P["outline"], 4)
    rnd = Rand(4)
    for _ in range(14):
        body += icon_star(rnd.uniform(40, w - 40), rnd.uniform(80, h * 0.4), rnd.uniform(8, 16), "#fff6c0", 2)
    return Picture(w, h, doc(w, h, body, defs=defs))


def bench(w, h):
    """Two shelves: items above, categories below (the strips the bench lays over them)."""
    split = h - 96
    body = (rect(0, 10, w, h - 10, P["wood"], 0, P["outline"], 4)
            + rect(10, 22, w - 20, split - 30, "#ffffff", 16, P["wood_dark"], 3, opacity=0.85)
            + rect(0, split, w, 12, P["wood_dark"], 0, P["outline"], 3)
            + rect(0, 0, w, 20, P["wood_light"], 8, P["outline"], 4))
    for x in range(40, w, 80):
        body += line(x, split + 20, x - 10, h - 6, darker(P["wood"], 0.85), 3)
    return Picture(w, h, doc(w, h, body))


# Category icons (sister: jacket, pants, skirt, shoes, headwear, jewelry;
# brother: coat, pants, jacket, shoes, headwear, glasses), drawn in a 100 x 66 box.
def garment(kind, colour, cx, cy, s):
    k = s / 90
    o = P["outline"]

    def P_(d):
        return path(d, colour, o, 4, transform=f"translate({fmt(cx - 45 * k)} {fmt(cy - 45 * k)}) scale({fmt(k)})")
    if kind in ("jacket", "coat"):
        shape = P_("M30 14 L60 14 L82 30 L74 46 L66 40 L66 80 L24 80 L24 40 L16 46 L8 30 Z")
        shape += line(cx, cy - 31 * k, cx, cy + 35 * k, o, 3)
        return shape + "".join(circle(cx + 6 * k, cy + (y - 45) * k, 3 * k, P["yellow"]) for y in (40, 55, 70))
    if kind == "pants":
        return P_("M26 12 L64 12 L70 82 L50 82 L45 36 L40 82 L20 82 Z")
    if kind == "skirt":
        return P_("M30 20 L60 20 L80 74 Q45 86 10 74 Z") + line(cx - 15 * k, cy - 25 * k, cx + 15 * k, cy - 25 * k, o, 3)
    if kind == "shoes":
        return P_("M10 56 L10 36 L30 36 Q34 50 52 52 Q70 54 76 64 L76 72 L10 72 Z") + rect(
            cx - 35 * k, cy + 22 * k, 66 * k, 7 * k, "#ffffff", 3, o, 2)
    if kind in ("headwear",):
        return P_("M14 60 Q14 22 45 22 Q76 22 76 60 Z") + path(
            f"M{fmt(cx - 42 * k)} {fmt(cy + 15 * k)} L{fmt(cx + 42 * k)} {fmt(cy + 15 * k)}", None, o, 10 * k) + path(
            f"M{fmt(cx - 42 * k)} {fmt(cy + 15 * k)} L{fmt(cx + 42 * k)} {fmt(cy + 15 * k)}", None, darker(colour, 0.8), 6 * k)
    if kind == "jewelry":
        return (ellipse(cx, cy, 30 * k, 26 * k, "none", o, 9 * k) + ellipse(cx, cy, 30 * k, 26 * k, "none", colour, 5 * k)
                + polygon(star_points(cx, cy + 26 * k, 12 * k), colour, o, 3))
    if kind == "glasses":
        return (circle(cx - 20 * k, cy, 16 * k, lighter(colour, 0.5), o, 5) + circle(cx + 20 * k, cy, 16 * k, lighter(colour, 0.5), o, 5)
                + line(cx - 5 * k, cy - 2 * k, cx + 5 * k, cy - 2 * k, o, 4))
    raise KeyError(kind)


SISTER = ["jacket", "pants", "skirt", "shoes", "headwear", "jewelry"]
BROTHER = ["coat", "pants", "jacket", "shoes", "headwear", "glasses"]


# The category strip stands 12 points below the tablet's screen, its buttons centred 38 points
# above the bottom edge: a button and its frame at most 76 high show whole there.
def category_button(kind, colour):
    w, h = 100, 66
    return Picture(w, h, doc(w, h, rect(3, 3, w - 6, h - 6, "#ffffff", 18, P["outline"], 4),
                             garment(kind, colour, w / 2, h / 2, 52)))


def category_frame():
    w, h = 110, 76
    ring = path(f"M4 4 h{w - 8} v{h - 8} h{-(w - 8)} Z M14 14 v{h - 28} h{w - 28} v{-(h - 28)} Z",
                P["yellow"], P["orange"], 3, fill_rule="evenodd")
    return Picture(w, h, doc(w, h, ring, icon_star(w - 12, 12, 11)))


def pictures():
    out = {}
    for digit, (w, h) in DIGIT_SIZES.items():
        out[f"backgrounds/LV5-{digit}.png"] = room(w, h, "#ffb3d1", "#d9a066")
        out[f"backgrounds/LV10-{digit}.png"] = room(w, h, "#9fd4ff", "#c99a5b")
    out["backgrounds/show-1.png"] = stage(768, 1024)
    out["backgrounds/show-2.png"] = stage(640, 1136)
    for lv, kinds in ((5, SISTER), (10, BROTHER)):
        out[f"LV{lv}/i4i5.png"] = bench(640, 190)
        out[f"LV{lv}/ipad.png"] = bench(768, 200)
        for i, kind in enumerate(kinds, 1):
            out[f"LV{lv}/{i}.png"] = category_button(kind, [P["red"], P["blue"], P["pink"], P["orange"], P["purple"], P["green"]][i - 1])
            out[f"LV{lv}/{i}-1.png"] = category_frame()
    return out

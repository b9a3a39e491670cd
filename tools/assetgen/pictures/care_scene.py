"""Care-scene backgrounds (levels 1, 3, 7, 9 in the three design sizes) and the checklists:
button, card with five task pictures and tick boxes, tick mark and done flash.

Background files: digit 3 is the iPhone-4 size, 2 the iPhone-5 size, 1 the tablet size.
"""
import critters
import scenery
import tool_art as T
from model import Picture
from svg import (P, Rand, blob, circle, doc, ellipse, fmt, icon_check, line, linear_gradient,
                 panel, path, polygon, rect, scaled, star_points)

DIGIT_SIZES = {3: (640, 960), 2: (640, 1136), 1: (768, 1024)}


def waterhole(w, h):
    defs, out = scenery.savanna(w, h, 0.36, seed=31, sky_id="a")
    out += blob(w * 0.62, h * 0.86, w * 0.36, 10, 0.08, 4, P["water"], P["outline"], 5, ry=h * 0.07)
    out += ellipse(w * 0.55, h * 0.85, w * 0.12, h * 0.015, "#ffffff", opacity=0.6)
    out += scenery.bush(w * 0.95, h * 0.55, 200, 100, seed=2, flowers=4)
    out += scenery.rock(w * 0.88, h * 0.95, 90, 3)
    return defs, out


def camp(w, h):
    defs, out = scenery.savanna(w, h, 0.4, seed=41, sky_id="b")
    out += polygon([(w * 0.62, h * 0.44), (w * 0.82, h * 0.26), (w * 1.02, h * 0.44)], P["orange"], P["outline"], 5)
    out += polygon([(w * 0.78, h * 0.44), (w * 0.82, h * 0.3), (w * 0.86, h * 0.44)], P["orange_dark"], P["outline"], 4)
    out += scenery.round_tree(w * 0.3, h * 0.42, h * 0.18, seed=3, fruit=True)
    out += scenery.bush(w * 0.98, h * 0.7, 180, 90, seed=7, flowers=5)
    return defs, out


def river(w, h):
    defs, out = scenery.savanna(w, h, 0.34, seed=51, sky_id="c")
    out += path(f"M0 {fmt(h * 0.7)} Q{fmt(w * 0.5)} {fmt(h * 0.6)} {fmt(w)} {fmt(h * 0.68)} L{fmt(w)} {fmt(h)} "
                f"L0 {fmt(h)} Z", P["water"], P["outline"], 5)
    rnd = Rand(5)
    for _ in range(8):
        x, y = rnd.uniform(0, w), rnd.uniform(h * 0.74, h * 0.98)
        out += path(f"M{fmt(x)} {fmt(y)} q20 -10 40 0 q20 10 40 0", None, "#ffffff", 4, opacity=0.6)
    for x in (w * 0.88, w * 0.94, w * 0.12):
        out += line(x, h * 0.7, x - 6, h * 0.56, P["green_dark"], 6)
        out += ellipse(x - 6, h * 0.55, 7, 18, P["brown"], P["outline"], 3)
    return defs, out


def jungle(w, h):
    defs = linear_gradient("d", [(0, "#2f8f4e"), (1, "#8ad16a")])
    out = rect(0, 0, w, h, "url(#d)")
    for i, x in enumerate((0.1, 0.35, 0.62, 0.9)):
        out += scenery.round_tree(w * x, h * 0.5, h * 0.34, "#1f6b3a", seed=i + 1)
    out += rect(0, h * 0.5, w, h * 0.5, "#7bc24f")
    out += scenery.scatter_tufts(w, h * 0.52, h, 40, 9, "#4f9e2c")
    for x in (w * 0.22, w * 0.8):
        vine = f"M{fmt(x)} 0 Q{fmt(x + 30)} {fmt(h * 0.15)} {fmt(x - 10)} {fmt(h * 0.3)}"
        out += path(vine, None, P["green_dark"], 8)
        for k in range(4):
            out += ellipse(x + 8 - k * 4, h * 0.06 + k * h * 0.07, 14, 7, P["green"], P["outline"], 2)
    out += scenery.rock(w * 0.9, h * 0.92, 120, 6)
    out += scenery.bush(w * 0.95, h * 0.62, 180, 90, seed=3)
    return defs, out


SCENES = {1: waterhole, 3: camp, 7: river, 9: jungle}


def background(level, w, h):
    defs, body = SCENES[level](w, h)
    return Picture(w, h, doc(w, h, body, defs=defs))


# Checklist: tick positions (lower-left, y up) on a 560 x 700 card, and what each task shows.
CARD_W, CARD_H = 560, 700
TICK = 74
TICKS = {
    "zebra": [(189, 438), (189, 216), (205, 33), (402, 154), (402, 332)],
    "girl": [(189, 438), (189, 216), (205, 33), (402, 332), (402, 154)],
    "hippo": [(189, 438), (189, 216), (205, 33), (402, 332), (402, 154)],
    "lion": [(189, 438), (189, 216), (205, 33), (402, 332), (402, 154)],
}
HEADS = {"zebra": "zebra", "girl": "sister", "hippo": "hippo", "lion": "lion"}


def task_pictures(who):
    """Small drawings of the five tasks, each in a 130 x 110 box."""
    s = 110
    if who == "zebra":
        return [T.sponge(130, s), T.shower_small(130, s), T.scrub_brush(130, s, (90, 20)),
                T.first_aid_box(130, s, (30, 96)), T.carrot(130, s, (118, 4))]
    if who == "girl":
        return [T.comb(130, s, (30, 70), P["pink"], -25), T.hair_dryer(130, s, (20, 30)), T.sponge(130, s, P["green"]),
                T.first_aid_box(130, s, (30, 96), P["pink"]), T.tweezers(130, s, (20, 20), None, 40)]
    if who == "hippo":
        return [T.perfume(130, s, (110, 6)), T.toothbrush(130, s, (60, 8)), T.tongue_scraper(130, s, (60, 16)),
                T.sponge(130, s, P["orange"]), T.shower_button(130, s)]
    return [T.scissors(130, s, (50, 4)), T.axe(130, s, (30, 55)), T.ointment(130, s, (8, 55)),
            T.tweezers(130, s, (10, 20), None, 35), T.comb(130, s, (115, 10), P["yellow"], 125, 1)]


def card(who):
    body = panel(0, 0, CARD_W, CARD_H, border=P["green"])
    body += critters.head(HEADS[who], CARD_W / 2, 96, 62)
    for (x, y), pic in zip(TICKS[who], task_pictures(who)):
        top = CARD_H - y - TICK
        body += rect(x - 128, top - 8, 128 + TICK + 10, TICK + 16, "#ffffff", 18, P["grey"], 3)
        body += scaled(x - 124, top - 4, 0.75, pic)
        body += rect(x, top, TICK, TICK, P["grey_light"], 14, P["outline"], 4)
    return Picture(CARD_W, CARD_H, doc(CARD_W, CARD_H, body))


def button(who):
    w, h = 120, 130
    body = (rect(8, 14, w - 16, h - 18, P["wood"], 16, P["outline"], 5)
            + rect(18, 26, w - 36, h - 42, "#ffffff", 8, P["outline"], 3)
            + rect(w / 2 - 22, 4, 44, 22, P["grey"], 8, P["outline"], 4)
            + critters.head(HEADS[who], w / 2, 62, 28)
            + "".join(line(30, 98 + i * 10, w - 30, 98 + i * 10, P["grey"], 4) for i in range(2)))
    return Picture(w, h, doc(w, h, body))


def pictures():
    out = {}
    for level in (1, 3, 7, 9):
        for digit, (w, h) in DIGIT_SIZES.items():
            out[f"backgrounds/LV{level}-{digit}.png"] = background(level, w, h)
    for who in TICKS:
        out[f"Checklist/{who}.png"] = card(who)
        out[f"Checklist/{who}-2.png"] = button(who)
    out["Checklist/bk-2.png"] = Picture(TICK, TICK, doc(TICK, TICK, icon_check(TICK / 2, TICK / 2, TICK * 0.85, P["green"])))
    burst = polygon(star_points(75, 75, 72, 0.6, 12), P["yellow"], P["outline"], 4)
    out["Checklist/bk-1.png"] = Picture(150, 150, doc(150, 150, burst, circle(75, 75, 44, P["green"], P["outline"], 4),
                                                      icon_check(75, 75, 70)))
    return out

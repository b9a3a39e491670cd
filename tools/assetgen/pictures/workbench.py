"""Care workbenches and their tools: normal, pick-up and hint pictures of every tool, the stands,
the plaster selection boxes, the hippo's cup, the dishes, the progress bar and the broom atlas.

Each tool box has its working end at the level's working point (given y up, from the box's
lower-left corner). The held shower of level 1 is tall: its picture is centred on the small
normal box, and the shower head sits at the working point (144, 1016) above the hand.
A tool's box is its touch area, so boxes stay inside the gap to the tool above them on the
bench (the later tool is hit first); where a working point lies higher than that gap allows,
the tool's end is drawn at the top of its box, just below the working point.
"""
import tool_art as T
from model import AtlasFrame, Picture
from svg import (radial_gradient, P, PLASTER_DESIGNS, circle, doc, ellipse, fmt, group, icon_star, line,
                 linear_gradient, panel, path, rect, scaled, darker, lighter)

CLASSES = ("i4", "i5", "ipad")
SCREEN_H = {"i4": 960, "i5": 1136, "ipad": 1024}
BENCH_W = 180

# Lower-left y of the five tools per device class, and the bench's own y, by level.
TOOL_Y = {
    1: ({"i4": 0, "i5": 0, "ipad": 0}, [(700, 812, 714), (530, 610, 552), (356, 446, 382), (202, 276, 211), (26, 100, 41)]),
    3: ({"i4": 0, "i5": 28, "ipad": 12}, [(724, 808, 758), (565, 637, 584), (385, 458, 413), (192, 246, 220), (36, 80, 55)]),
    7: ({"i4": 0, "i5": 0, "ipad": 0}, [(700, 812, 714), (530, 610, 552), (356, 446, 382), (202, 276, 211), (26, 100, 41)]),
    9: ({"i4": 0, "i5": 0, "ipad": 0}, [(700, 812, 714), (530, 610, 552), (356, 430, 382), (202, 276, 211), (26, 100, 41)]),
}
BENCH_COLOURS = {1: P["wood"], 3: "#d98c5f", 7: "#5aa7c9", 9: "#8a6a3a"}


def svg_tip(h, tip):
    return (tip[0], h - tip[1])


def bench(level, cls):
    offsets, rows = TOOL_Y[level]
    h = SCREEN_H[cls] - offsets[cls]
    idx = CLASSES.index(cls)
    colour = BENCH_COLOURS[level]
    out = rect(-20, -20, BENCH_W + 10, h + 40, colour, 30, P["outline"], 6)
    out += rect(0, 0, BENCH_W - 24, h, lighter(colour, 0.25), 20)
    for x in range(20, BENCH_W - 30, 44):
        out += line(x, 10, x, h - 10, darker(colour, 0.9), 3)
    for row in rows:
        y = h - (row[idx] - offsets[cls]) + 2
        out += rect(-10, y - 8, BENCH_W - 10, 18, darker(colour, 0.75), 8, P["outline"], 4)
        out += rect(4, y + 10, 10, 14, darker(colour, 0.6), 3)
        out += rect(BENCH_W - 44, y + 10, 10, 14, darker(colour, 0.6), 3)
    return Picture(BENCH_W, h, doc(BENCH_W, h, out))


def hint(draw, w, h):
    """A thought bubble holding the tool and a sparkle: 'use me'."""
    W, H = 220, 200
    k = min(150 / w, 130 / h, 1.0)
    body = (ellipse(W / 2, H / 2 - 6, W / 2 - 6, H / 2 - 16, "#ffffff", P["outline"], 5)
            + circle(34, H - 18, 12, "#ffffff", P["outline"], 4) + circle(16, H - 6, 6, "#ffffff", P["outline"], 3)
            + scaled(W / 2 - w * k / 2, H / 2 - 6 - h * k / 2, k, draw)
            + icon_star(W - 40, 40, 16) + icon_star(44, 46, 11))
    return Picture(W, H, doc(W, H, body))


def held(w, h, body):
    """A picked-up tool: the drawing over a soft yellow glow, so the child sees it is in hand."""
    glow = radial_gradient("held", [(0, "#fff3a0", 0.75), (0.7, "#fff3a0", 0.35), (1, "#fff3a0", 0)])
    return Picture(w, h, doc(w, h, ellipse(w / 2, h / 2, w / 2, h / 2, "url(#held)"), body, defs=glow))


def tool_set(level, name_normal, name_pick, name_hint, w, h, normal, pick=None):
    out = {f"LV{level}/{name_normal}.png": Picture(w, h, doc(w, h, normal))}
    if name_pick:
        if isinstance(pick, tuple):  # a held picture of its own size (the tall shower)
            pw, ph, pbody = pick
            out[f"LV{level}/{name_pick}.png"] = Picture(pw, ph, doc(pw, ph, pbody))
        else:
            out[f"LV{level}/{name_pick}.png"] = held(w, h, pick)
    if name_hint:
        out[f"LV{level}/{name_hint}.png"] = hint(normal, w, h)
    return out


def level1():
    out = {}
    out.update(tool_set(1, "1a-2", "1b", "1", 150, 130, T.sponge(150, 100),
                        T.sponge(150, 100) + T.bubbles(75, 40, 60, 8, 9)))
    out["LV1/1a-1.png"] = Picture(150, 130, doc(150, 130, T.soap_dish(150, 130)))
    # The head's spray face at the tool's working point (144, 1016 from the bottom), the grip
    # where the finger holds the picked-up shower, 234 points above it.
    tall = T.shower_tall(240, 2000, (144, 2000 - 1016), (145, 750))
    out.update(tool_set(1, "2a", "2b", "2", 180, 160, T.shower_small(180, 160), (240, 2000, tall)))
    tip = svg_tip(150, (100, 120))
    out.update(tool_set(1, "3a", "3b", "3", 160, 150, T.scrub_brush(160, 150, tip),
                        T.scrub_brush(160, 150, tip) + T.bubbles(100, 40, 40, 5, 8)))
    tip = svg_tip(130, (36, 33))
    out.update(tool_set(1, "4a", "4b", "4", 150, 130, T.first_aid_box(150, 130, tip),
                        T.first_aid_box(150, 130, tip) + T.plaster(100, 30, 70)))
    tip = svg_tip(206, (137, 206))
    out.update(tool_set(1, "5a", "5b-1", "5", 160, 206, T.carrot(160, 206, tip), T.carrot(160, 206, tip)))
    out["LV1/5b-2.png"] = held(160, 206, T.carrot(160, 206, tip, 1))
    out["LV1/5b-3.png"] = held(160, 206, T.carrot(160, 206, tip, 2))
    return out


def level3():
    out = {}
    tip = svg_tip(130, (50, 50))
    out.update(tool_set(3, "1a", "1b", "1", 160, 130, T.comb(160, 130, tip, P["pink"], -30),
                        T.comb(160, 130, tip, P["pink"], -20)))
    tip = svg_tip(150, (33, 125))
    out.update(tool_set(3, "2a", "2b", "2", 160, 150, T.hair_dryer(160, 150, tip),
                        T.hair_dryer(160, 150, tip) + "".join(
                            path(f"M{tip[0] - 6} {tip[1] + 8 + i * 12} q-14 -6 -26 0", None, P["sky"], 4)
                            for i in range(3))))
    out.update(tool_set(3, "3a", "3b", "3", 150, 130, T.sponge(150, 110, P["green"]),
                        T.sponge(150, 110, P["green"]) + T.bubbles(75, 40, 60, 7, 2)))
    tip = svg_tip(130, (36, 33))
    out.update(tool_set(3, "5a", "5b", "5", 150, 130, T.first_aid_box(150, 130, tip, P["pink"]),
                        T.first_aid_box(150, 130, tip, P["pink"]) + T.plaster(100, 30, 70)))
    tip = svg_tip(150, (30, 110))
    out.update(tool_set(3, "4a", "4b-1", "4", 130, 150, T.tweezers(130, 150, tip, None, 50),
                        T.tweezers(130, 150, tip, None, 50)))
    out["LV3/4b-2.png"] = held(130, 150, T.tweezers(130, 150, tip, "insect", 50))
    return out


def level7():
    out = {}
    # The spray stands on the top shelf small enough to stay below the banner on the iPhone-4
    # class (150 high from y 700): the whole bottle drawn smaller. Held, it is drawn full size on
    # a taller picture centred on that box, its nozzle at the working point (133, 210).
    tip = svg_tip(220, (133, 210))
    k = 150 / 220
    small = scaled(75 * (1 - k), 0, k, T.perfume(150, 220, tip))
    for name, pressed in (("1b-2", 0), ("1b-3", 1)):
        out[f"LV7/{name}.png"] = held(150, 290, T.perfume(150, 220, tip, pressed))
    out["LV7/1a.png"] = Picture(150, 150, doc(150, 150, small))
    out["LV7/1.png"] = hint(small, 150, 150)
    # The toothbrush stays below the spray on the bench: 160 high, it fits the shelf's tightest
    # gap (162 points on the tablet class, from y 552 to the spray's 714); its working point
    # (50, 196) lies a little above the drawn bristles.
    tip = (50, 6)
    out.update(tool_set(7, "2a", "2b", "2", 110, 160, T.toothbrush(110, 160, tip),
                        T.toothbrush(110, 160, tip) + T.bubbles(60, 30, 30, 5, 4)))
    tip = svg_tip(150, (50, 126))
    out.update(tool_set(7, "3a", "3b", "3", 110, 150, T.tongue_scraper(110, 150, tip),
                        T.tongue_scraper(110, 150, tip)))
    out.update(tool_set(7, "4a-2", "4b", "4", 160, 140, T.sponge(160, 110, P["orange"]),
                        T.sponge(160, 110, P["orange"]) + T.bubbles(100, 30, 60, 8, 5)))
    out["LV7/4a-1.png"] = Picture(160, 140, doc(160, 140, T.bucket(160, 140)))
    out.update(tool_set(7, "5a", None, "5", 140, 140, T.shower_button(140, 140)))
    out["LV7/5b.png"] = Picture(260, 330, doc(260, 330, T.shower_head_hanging(260, 330, svg_tip(330, (129, 304)))))
    return out


def level9():
    out = {}
    # Scissors and comb keep clear of the tools above them; their working points ((50, 205) and
    # (137, 206)) lie just above the drawn blade tips and comb end.
    tip = (50, 4)
    out.update(tool_set(9, "1a", "1b-1", "1", 130, 170, T.scissors(130, 170, tip), T.scissors(130, 170, tip)))
    out["LV9/1b-2.png"] = held(130, 170, T.scissors(130, 170, tip, True))
    tip = svg_tip(150, (50, 100))
    out.update(tool_set(9, "2a", "2b", "2", 150, 150, T.axe(150, 150, tip), T.axe(150, 150, tip)))
    tip = svg_tip(120, (10, 50))
    out.update(tool_set(9, "3a", "3b", "3", 150, 120, T.ointment(150, 120, tip),
                        T.ointment(150, 120, tip) + icon_star(40, 30, 12) + icon_star(20, 100, 9)))
    tip = svg_tip(140, (10, 100))
    out.update(tool_set(9, "4a", "4b-1", "4", 130, 140, T.tweezers(130, 140, tip, None, 40),
                        T.tweezers(130, 140, tip, None, 40)))
    out["LV9/4b-2.png"] = held(130, 140, T.tweezers(130, 140, tip, "insect", 40))
    tip = (137, 4)
    out.update(tool_set(9, "5a", "5b", "5", 160, 176, T.comb(160, 176, tip, P["yellow"], 125, 1),
                        T.comb(160, 176, tip, P["yellow"], 118, 1)))
    return out


def plaster_design(n, w, h):
    base, pattern, kind = PLASTER_DESIGNS[n - 1]
    cx, cy = w / 2, h / 2
    out = rect(cx - w * 0.22, cy - h * 0.42, w * 0.44, h * 0.84, base, w * 0.2, P["outline"], 4)
    out += rect(cx - w * 0.16, cy - h * 0.14, w * 0.32, h * 0.28, lighter(base, 0.5), 6)
    for dy in (-0.3, 0.3):
        y = cy + h * dy
        if kind == "dots":
            out += circle(cx - 8, y, 4, pattern) + circle(cx + 8, y, 4, pattern)
        elif kind == "stars":
            out += icon_star(cx, y, 9, pattern, 1.5)
        elif kind == "hearts":
            out += path(f"M{fmt(cx)} {fmt(y + 7)} c-12 -8 -12 -18 0 -13 c12 -5 12 5 0 13 Z", pattern)
        else:
            out += rect(cx - w * 0.22, y - 4, w * 0.44, 8, pattern)
    return out


def selection_box(w, h, first_x, level_colour):
    xs = [first_x, first_x + 148, first_x + 296]
    ys = [468, 284, 100]
    body = panel(0, 0, w, h, border=level_colour)
    for i in range(8):
        x, y = xs[i % 3], ys[i // 3]
        body += rect(x - 8, h - y - 138, 126, 146, "#ffffff", 18, P["grey"], 3)
    body += icon_star(w / 2, 52, 22) + icon_star(w / 2 - 60, 58, 14) + icon_star(w / 2 + 60, 58, 14)
    return Picture(w, h, doc(w, h, body))


def props():
    out = {}
    # The dishes come in flush with the right edge, over the checklist button at the lower right:
    # each is drawn in its left part only, where things are caught (its catch zone ends 150
    # points before its right edge), and the right 150 points stay transparent; the hippo's cup
    # stands in the middle of the basket.
    out["spa/dish.png"] = Picture(300, 110, doc(300, 110,
        path("M6 30 Q72 56 138 30 L124 100 Q72 112 20 100 Z", P["wood"], P["outline"], 5),
        ellipse(72, 30, 66, 18, P["wood_dark"], P["outline"], 5)))
    weave = "".join(line(30 + i * 22, 70, 36 + i * 22, 190, P["wood_dark"], 3) for i in range(5))
    out["LV3/16.png"] = Picture(300, 200, doc(300, 200,
        path("M8 70 L26 192 L120 192 L138 70 Z", "#e0b04a", P["outline"], 5), weave,
        rect(4, 56, 138, 26, "#c28f2c", 12, P["outline"], 5)))
    out["spa/ProgressBarBg.png"] = Picture(280, 44, doc(280, 44,
        rect(2, 2, 276, 40, "#ffffff", 20, P["outline"], 4), rect(10, 9, 260, 26, P["grey_light"], 13)))
    defs = linear_gradient("p", [(0, "#8ff07a"), (1, P["green"])])
    out["spa/ProgressBar.png"] = Picture(260, 26, doc(260, 26, rect(0, 0, 260, 26, "url(#p)", 13),
        rect(12, 4, 236, 7, "#ffffff", 3, opacity=0.5), defs=defs))
    # The hippo's cup: full, drinking, almost empty, empty.
    for n, level in ((1, 0.75), (2, 0.5), (3, 0.25), (4, 0.0)):
        w, h = 110, 150
        glass = path("M14 20 L26 140 L84 140 L96 20 Z", "#e8f7ff")
        rim = path("M14 20 L26 140 L84 140 L96 20 Z", None, P["outline"], 4)
        water = ""
        if level:
            top = 140 - 118 * level
            water = path(f"M{fmt(14 + 12 * (1 - level))} {fmt(top)} L26 140 L84 140 L{fmt(96 - 12 * (1 - level))} {fmt(top)} Z",
                         P["water"], opacity=0.85)
        straw = line(70, 140 - 100, 50, 4, P["red"], 8) if n == 1 else ""
        out[f"LV7/cup/{n}.png"] = Picture(w, h, doc(w, h, glass, water, rim, straw,
                                                     rect(22, 30, 12, 90, "#ffffff", 6, opacity=0.5)))
    splash = "".join(path(f"M100 120 Q{fmt(100 + dx * 0.6)} {fmt(60)} {fmt(100 + dx)} {fmt(30 + abs(dx) * 0.3)}",
                          None, P["water"], 10) for dx in (-80, -40, 0, 40, 80))
    out["LV7/cup/water.png"] = Picture(200, 150, doc(200, 150, ellipse(100, 125, 80, 20, P["water"], P["outline"], 3),
                                                     splash, *[circle(40 + i * 30, 30 + (i % 2) * 30, 8, P["sky"]) for i in range(5)]))
    # Plaster selection boxes: card and eight designs.
    out["LV1/bengdai/bg.png"] = selection_box(560, 680, 82, P["green"])
    out["LV3/band aid/bg.png"] = selection_box(600, 680, 102, P["pink"])
    for n in range(1, 9):
        pic = Picture(110, 130, doc(110, 130, plaster_design(n, 110, 130)))
        out[f"LV1/bengdai/{n}.png"] = pic
        out[f"LV3/band aid/{n}.png"] = pic
    return out


def broom(frame):
    w, h = 180, 240
    tilt = (-8, 0, 8)[frame]
    body = group(rect(84, 10, 14, 150, P["wood"], 7, P["outline"], 4),
                 path("M50 150 L132 150 L160 230 L22 230 Z", "#e0b04a", P["outline"], 5),
                 rect(48, 146, 86, 18, P["red"], 6, P["outline"], 4),
                 *[line(40 + i * 14, 170, 34 + i * 16, 226, "#c28f2c", 3) for i in range(8)],
                 transform=f"rotate({tilt} 90 150)")
    face = circle(74, 196, 6, P["outline"]) + circle(106, 196, 6, P["outline"]) + path(
        "M78 210 Q90 220 102 210", None, P["outline"], 4)
    return AtlasFrame("LV3/bloomAnimation.plist", Picture(w, h, doc(w, h, body, face)))


def pictures():
    out = {}
    for level in (1, 3, 7, 9):
        for cls in CLASSES:
            out[f"LV{level}/{cls}.png"] = bench(level, cls)
    out.update(level1())
    out.update(level3())
    out.update(level7())
    out.update(level9())
    out.update(props())
    for i, c in enumerate("abc"):
        out[f"bloom{c}.png"] = broom(i)
    return out

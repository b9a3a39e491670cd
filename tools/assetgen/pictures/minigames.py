"""Minigame art: count-down digits and the go light, pass and game-over popups, the memory-card
board (backs and six animal faces, 190 x 200) and the whack-a-mole field (trees 01-07, animals).

Trees are placed by their lower-left corners in the field, and each animal hides behind a tree;
the tree sizes are chosen so the animals disappear fully behind them.
"""
import critters
import scenery
from model import Picture
from svg import (P, blob, circle, doc, icon_check, icon_cross, icon_map, icon_reset, icon_star,
                 line, linear_gradient, number, panel, path, polygon, rect, button_base,
                 round_button, darker, lighter)

CLASSES = {"i4": (640, 960), "i5": (640, 1136), "ipad": (768, 1024)}
CARD_W, CARD_H = 190, 200
CARD_ANIMALS = ["zebra", "lion", "hippo", "giraffe", "monkey", "elephant"]
MOLE_ANIMALS = ["zebra", "monkey", "lion", "hippo", "tiger", "giraffe"]
ANIMAL_W, ANIMAL_H = 140, 150


def countdown_digit(n):
    w, h = 90, 110
    return Picture(w, h, doc(w, h, number(str(n), w / 2, h / 2, 86, P["yellow"], P["outline"], 0.24)))


def go_light():
    s = 130
    return Picture(s, s, doc(s, s, round_button(s / 2, s / 2, s / 2 - 3, P["green"]),
                             polygon([(50, 34), (96, 62), (50, 90)], "#ffffff", P["outline"], 5)))


def popups():
    out = {}
    w, h = 500, 520
    trophy = (path("M190 130 L310 130 L300 230 Q250 280 200 230 Z", P["yellow"], P["outline"], 6)
              + rect(236, 262, 28, 40, P["yellow_dark"], 4, P["outline"], 4)
              + rect(196, 300, 108, 30, P["wood"], 8, P["outline"], 5)
              + path("M190 150 Q150 150 160 190 Q168 215 200 215", None, P["outline"], 6)
              + path("M310 150 Q350 150 340 190 Q332 215 300 215", None, P["outline"], 6)
              + icon_star(250, 190, 30, "#ffffff"))
    stars = icon_star(110, 120, 34) + icon_star(390, 120, 34) + icon_star(250, 70, 40)
    out["minigames/gamepass/bg.png"] = Picture(w, h, doc(w, h, panel(0, 0, w, h, border=P["yellow_dark"]), stars, trophy,
                                                         critters.head("zebra", 120, 330, 52), critters.head("lion", 380, 330, 52)))
    out["minigames/gamepass/ok.png"] = Picture(200, 96, doc(200, 96, button_base(0, 0, 200, 96, P["green"]), icon_check(100, 42, 70)))
    out["minigames/gamepass/no.png"] = Picture(76, 76, doc(76, 76, round_button(38, 38, 36, P["red"]), icon_cross(38, 36, 46)))
    w, h = 500, 460
    clock = (circle(250, 180, 90, "#ffffff", P["outline"], 8) + circle(250, 180, 70, P["grey_light"])
             + line(250, 180, 250, 120, P["outline"], 8) + line(250, 180, 292, 200, P["outline"], 8)
             + circle(250, 180, 8, P["red"]) + rect(230, 72, 40, 20, P["red"], 6, P["outline"], 4))
    out["minigames/gameover/bg.png"] = Picture(w, h, doc(w, h, panel(0, 0, w, h, border=P["blue"]), clock,
                                                         critters.head("monkey", 110, 300, 48, "wow"),
                                                         critters.head("hippo", 390, 300, 48, "wow")))
    out["minigames/gameover/yes.png"] = Picture(150, 96, doc(150, 96, button_base(0, 0, 150, 96, P["green"]), icon_reset(75, 42, 76)))
    out["minigames/gameover/no.png"] = Picture(150, 96, doc(150, 96, button_base(0, 0, 150, 96, P["orange"]), icon_map(75, 42, 70)))
    return out


def card_back():
    body = (rect(4, 4, CARD_W - 8, CARD_H - 8, P["blue"], 22, P["outline"], 6)
            + rect(18, 18, CARD_W - 36, CARD_H - 36, P["blue_dark"], 14))
    for i in range(3):
        for j in range(3):
            body += icon_star(45 + i * 50, 50 + j * 50, 12, lighter(P["blue"], 0.4), 2)
    return Picture(CARD_W, CARD_H, doc(CARD_W, CARD_H, body))


def card_face(kind, colour):
    body = (rect(4, 4, CARD_W - 8, CARD_H - 8, "#ffffff", 22, P["outline"], 6)
            + rect(16, 16, CARD_W - 32, CARD_H - 32, lighter(colour, 0.6), 14)
            + critters.head(kind, CARD_W / 2, CARD_H / 2 + 8, 58))
    return Picture(CARD_W, CARD_H, doc(CARD_W, CARD_H, body))


def board_background(w, h, kind):
    if kind == "memorycard":
        defs = linear_gradient("t", [(0, "#ffe9a8"), (1, "#ffc872")])
        body = rect(0, 0, w, h, "url(#t)")
        for i in range(0, w + 80, 80):
            body += line(i, 0, i - 200, h, "#ffffff", 30, opacity=0.18)
        body += scenery.bush(w * 0.1, h - 30, 220, 110, seed=3, flowers=4)
        body += scenery.bush(w * 0.9, h - 20, 220, 110, seed=5, flowers=4)
        return Picture(w, h, doc(w, h, body, defs=defs))
    defs, body = scenery.savanna(w, h, 0.3, seed=61, sky_id="m")
    return Picture(w, h, doc(w, h, body, defs=defs))


# An animal waits behind the centre of its tree (shifted right by a quarter of its width) and
# peeks out by its spot's move: (100, 0) for trees 01 and 05, (100, 100) for 02, (-200, 100) and
# (0, 250) for 03, (0, 100) for the hedge 04, (0, 150) for 06; 07 is scenery. The sizes hide a
# waiting animal completely and leave most of it in sight once it has moved.
TREE_SIZES = {1: (240, 220), 2: (300, 200), 3: (300, 220), 4: (780, 180), 5: (240, 220), 6: (260, 200),
              7: (240, 260)}


def mole_tree(n):
    w, h = TREE_SIZES[n]
    seed = n * 7
    if n == 4:  # the hedge along the bottom
        body = ""
        body += rect(0, h * 0.42, w, h * 0.58, P["grass_dark"])
        for i in range(8):
            body += scenery.bush(i * 110, h * 0.52, 190, h, colour=P["grass_dark"], seed=seed + i, flowers=2)
        return Picture(w, h, doc(w, h, body))
    colour = [P["grass_dark"], "#3f9a4a", P["green_dark"]][n % 3]
    body = (rect(w * 0.44, h * 0.55, w * 0.12, h * 0.45, P["wood"], 8, P["outline"], 5)
            + blob(w / 2, h * 0.42, w * 0.46, 11, 0.1, seed, colour, P["outline"], 6, ry=h * 0.38)
            + blob(w * 0.4, h * 0.32, w * 0.2, 8, 0.1, seed + 1, lighter(colour, 0.25)))
    body += scenery.bush(w / 2, h * 0.8, w * 0.9, h * 0.35, colour=darker(colour, 0.9), seed=seed + 2, flowers=3)
    return Picture(w, h, doc(w, h, body))


def mole_animal(kind):
    w, h = ANIMAL_W, ANIMAL_H
    art = critters.head(kind, w / 2, 72, 52) if kind == "giraffe" else critters.figure(kind, w / 2, 50, 42)
    return Picture(w, h, doc(w, h, art))


def time_bars():
    out = {}
    defs = linear_gradient("b", [(0, "#9af07a"), (1, P["green"])])
    out["minigames/memorycard/progressbg.png"] = Picture(330, 56, doc(330, 56,
        rect(2, 2, 326, 52, "#ffffff", 26, P["outline"], 5), rect(12, 12, 306, 32, P["grey_light"], 16),
        circle(28, 28, 22, P["yellow"], P["outline"], 4), line(28, 28, 28, 14, P["outline"], 4),
        line(28, 28, 38, 32, P["outline"], 4)))
    out["minigames/memorycard/progress.png"] = Picture(270, 28, doc(270, 28, rect(0, 0, 270, 28, "url(#b)", 14), defs=defs))
    defs = linear_gradient("v", [(0, "#9af07a"), (1, P["green"])], 0, 0, 1, 0)
    out["minigames/whackmole/progressbg.png"] = Picture(60, 420, doc(60, 420,
        rect(2, 2, 56, 416, "#ffffff", 28, P["outline"], 5), rect(12, 12, 36, 396, P["grey_light"], 18)))
    out["minigames/whackmole/progress.png"] = Picture(32, 390, doc(32, 390, rect(0, 0, 32, 390, "url(#v)", 16), defs=defs))
    return out


def pictures():
    out = {f"minigames/{n}.png": countdown_digit(n) for n in (1, 2, 3)}
    out["minigames/go.png"] = go_light()
    out.update(popups())
    out["minigames/memorycard/p0.png"] = card_back()
    colours = [P["sky"], P["yellow"], P["purple"], P["orange"], P["green"], P["pink"]]
    for i, (kind, colour) in enumerate(zip(CARD_ANIMALS, colours), 1):
        out[f"minigames/memorycard/p{i}.png"] = card_face(kind, colour)
    for cls, (w, h) in CLASSES.items():
        out[f"minigames/memorycard/{cls}.png"] = board_background(w, h, "memorycard")
        out[f"minigames/whackmole/{cls}.png"] = board_background(w, h, "whackmole")
    for n in TREE_SIZES:
        out[f"minigames/whackmole/{n:02d}.png"] = mole_tree(n)
    for i, kind in enumerate(MOLE_ANIMALS, 1):
        out[f"minigames/whackmole/{i}.png"] = mole_animal(kind)
    out.update(time_bars())
    return out

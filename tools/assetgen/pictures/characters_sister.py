"""The sister: care level 3 (wet hair with twigs, mud, cuts, insects) and dress-up level 5
(jackets, trousers, dresses, shoes, headwear, bracelets and their bench icons). Model frame, y up."""
import math

try:
    from .character_parts import *  # noqa: F401,F403
    from . import character_kids as kids
except ImportError:
    from character_parts import *  # noqa: F401,F403
    import character_kids as kids

S = "model/sister/"
INSECTS = "model/sister/spa/bodyinsect.plist"

FIG = kids.Figure(
    cx=338, head=(338, 745, 105, 112), eyes=[(300, 748, 22, 26), (376, 748, 22, 26)],
    neck=(18, 620), shoulder_y=626, shoulder_half=74, waist_y=500, waist_half=46, hip_y=452,
    legs=[(312, 470, 108), (364, 470, 108)], leg_w=36, foot_y=94,
    arms=[[(274, 606), (250, 538), (232, 490), (226, 466)],
          [(404, 606), (478, 552), (502, 505), (512, 478)]],
    arm_w=32, skin=SKIN, skin_shade=SKIN_SHADE, vest="#fff1b8", shorts="#8fd3ff",
    nose_y=714, cheek_dx=54, brow="#6b3a1e")

EYE_BOX = Box(263, 719, 150, 60)
FACE_BOX = Box(265, 650, 150, 160)
HAIR_BOX = Box(184, 512, 330, 480)
JACKET_BOX = Box(235, 459, 250, 185)
PANTS_BOX = Box(279, 114, 120, 370)
SKIRT_BOX = Box(223, 259, 230, 390)
SHOES_BOX = Box(265, 74, 152, 70)
HEADWEAR_BOX = Box(156, 761, 360, 300)
JEWELRY_BOX = Box(167, 423, 370, 110)
TWIG_CORNERS = [(212, 842), (400, 952), (489, 888), (283, 903)]
TWIG_SIZE = (90, 60)
CUT_CORNERS = [(485, 504), (412, 729), (280, 690)]
CUT_SIZE = (36, 24)
PLASTER_SIZE = (64, 30)
INSECT_CORNERS = [(418, 534), (326, 585), (352, 366), (352, 495)]
INSECT_SIZE = (64, 64)

BOXES = {
    S + "projection.png": Box(240, 64, 200, 44),
    S + "sister.png": Box(161, 75, 380, 920),
    S + "whites.png": EYE_BOX, S + "pupilla.png": EYE_BOX,
    S + "blink animation/1.png": EYE_BOX, S + "blink animation/2.png": EYE_BOX,
    S + "laugh.png": FACE_BOX, S + "surprise.png": FACE_BOX, S + "doesn't like expression.png": FACE_BOX,
    S + "hair/1.png": HAIR_BOX, S + "hair/2.png": HAIR_BOX, S + "hair/3.png": HAIR_BOX,
    S + "1.png": JACKET_BOX, S + "2.png": PANTS_BOX,
    S + "spa/mud.png": Box(268, 180, 150, 200),
}
for _i, (_x, _y) in enumerate(TWIG_CORNERS, 1):
    BOXES[S + f"spa/branch/{_i}.png"] = Box(_x, _y, *TWIG_SIZE)
for _i, (_x, _y) in enumerate(CUT_CORNERS, 1):
    BOXES[S + f"spa/cuts/{_i}.png"] = Box(_x, _y, *CUT_SIZE)
# Plasters are placed by their centre over a cut; every design has the same size.
for _i in range(1, 9):
    BOXES[S + f"spa/band aid/{_i}.png"] = Box(0, 0, *PLASTER_SIZE)

DRESS = {  # category folder: (icon folder, box, item count)
    "jacket": ("jacket", JACKET_BOX, 4), "pants": ("pants", PANTS_BOX, 4),
    "skirt": ("skirt", SKIRT_BOX, 4), "shoes": ("shoes", SHOES_BOX, 4),
    "headwear": ("headwear", HEADWEAR_BOX, 6), "jewelry": ("jewelry", JEWELRY_BOX, 6),
}
ICON_SIZE = (128, 84)
# What an item icon shows of its garment's box, where the garment fills only part of it.
ICON_FOCUS = {"headwear": Box(166, 836, 340, 226), "jewelry": Box(465, 468, 74, 74),
              "headwear 1": Box(318, 900, 180, 118), "headwear 2": Box(238, 930, 200, 110),
              "headwear 5": Box(206, 850, 264, 210), "headwear 6": Box(196, 880, 300, 140)}

# (picture, x, y, z, visible at start): the figure and its faces, alike in both levels.
FIGURE_ROWS = [
    (S + "projection.png", 240, 64, 0, True),
    (S + "whites.png", 263, 719, 3, True),
    (S + "pupilla.png", 263, 719, 4, True),
    (S + "sister.png", 161, 75, 5, True),
    (S + "laugh.png", 265, 650, 6, True),
    (S + "surprise.png", 265, 650, 6, False),
    (S + "doesn't like expression.png", 265, 650, 6, False),
    (S + "blink animation/1.png", 263, 719, 7, False),
    (S + "blink animation/2.png", 263, 719, 7, False),
]
CARE_ROWS = [  # as level 3 lays them out
    *FIGURE_ROWS,
    (S + "hair/1.png", 184, 512, 7, True),
    (S + "1.png", 235, 459, 8, True),
    (S + "2.png", 279, 114, 9, True),
]
CARE_SCRATCH = [(S + "spa/mud.png", 268, 180, 10, True)]
DRESS_ROWS = [  # level 5
    *FIGURE_ROWS,
    (S + "hair/3.png", 184, 512, 7, True),
    (S + "dressup/jewelry/1.png", 167, 423, 16, False),
    (S + "dressup/headwear/1.png", 156, 761, 11, False),
    (S + "dressup/skirt/1.png", 223, 259, 16, False),
    (S + "dressup/shoes/1.png", 265, 74, 13, False),
    (S + "dressup/jacket/1.png", 235, 459, 14, True),
    (S + "dressup/pants/2.png", 279, 114, 15, True),
]

JACKETS = [("#ff7eb6", "#ffffff", "zip"), ("#5b8fd9", "#f5d76e", "buttons"),
           ("#ffd23f", "#ff6b6b", "hearts"), ("#4fcf8a", "#ffffff", "stripes")]
PANTS = [("#3f6fd1", "#f5d76e", "stitch"), ("#ff9ec7", "#ffffff", "dots"),
         ("#9b6bff", "#ffe066", "stars"), ("#ff9f43", "#fff3c4", "cuffs")]
SHOES = [("#ff4d5e", "#7a2030", "strap"), ("#ff7eb6", "#ffffff", "sneaker"),
         ("#ffd23f", "#ff9f1c", "boots"), ("#9b6bff", "#ff8fc7", "flower")]
DRESSES = [("#ff8fc7", "#ffffff", "ruffle"), ("#ffd23f", "#ff7a45", "flowers"),
           ("#4fb3ff", "#ffffff", "dots"), ("#a77bff", "#ffe066", "stars")]
BRACELETS = [("#ffc83d", "#fff1a8", "bangle"), ("#ffffff", "#f3e6ff", "beads"),
             ("#ff5a5a", "#3b8cff", "beads"), ("#ff7eb6", "#ffffff", "watch"),
             ("#ff8fc7", "#ffffff", "flowers"), ("#ffd23f", "#9b6bff", "stars")]
HAIR = {1: ("#5a3418", "#3f2410", 0.86), 2: ("#86461f", "#5e3115", 0.93), 3: ("#a0561f", "#6b3513", 1.0)}


def _body():
    box = BOXES[S + "sister.png"]
    defs = holes_mask("eyes", box.tuple(), FIG.eyes)
    return layer_picture(box, [group(kids.body(FIG), extra='mask="url(#eyes)"')], defs)


def _hair(stage):
    colour, dark, puff = HAIR[stage]
    cx, cy = 338, 745
    top = 850 + 125 * puff
    items = []
    # Hair falling to the shoulders on both sides (wet: long flat strands).
    for side in (-1, 1):
        sx = cx + side * 110
        low = 590 if stage == 1 else 640
        pts = [(sx - side * 20, 800), (sx + side * (26 + 6 * puff), 780), (sx + side * (30 + 6 * puff), 700),
               (sx + side * 24, low), (sx + side * 4, low + 10), (sx - side * 12, 700)]
        items.append(smooth(pts, colour, INK, 4))
        items.append(curve([(sx + side * 6, 770), (sx + side * 16, 700), (sx + side * 10, low + 20)], dark, 3.5))
    # Two buns on top of the head, tied with bands.
    for side in (-1, 1):
        bx, by, r = cx + side * 108, 930, 36 + 6 * puff
        if stage == 1:
            pts = blob_points(bx, by - 2, r, r * 0.95, seeded(f"bun{side}"), n=9, jitter=0.1)
            items.append(smooth(pts, colour, INK, 4))
            items.append(path(f"M{bx - 20} {by - 44} L{bx - 12} {by - 70} L{bx - 4} {by - 44} Z", colour, INK, 3))
        else:
            items.append(circle(bx, by, r, colour, INK, 4))
            items.append(curve([(bx - r * 0.6, by + r * 0.2), (bx - r * 0.1, by + r * 0.62),
                                (bx + r * 0.5, by + r * 0.45)], dark, 3.5))
        items.append(ellipse(bx - side * r * 0.55, by - r * 0.7, 16, 11,
                             "#ff5fa2" if stage == 3 else "#c77dff", INK, 3.5, rot=side * 35))
    # Crown of the head with a fringe over the forehead.
    crown = [(cx - 118, 740), (cx - 122, 830), (cx - 92, top - 60), (cx - 40, top - 6), (cx, top),
             (cx + 40, top - 6), (cx + 92, top - 60), (cx + 122, 830), (cx + 118, 740),
             (cx + 104, 740), (cx + 100, 806)]
    # Fringe scallops from right to left.
    for k in range(6):
        x = cx + 80 - k * 32
        crown.append((x - 4, 812 + (4 if k % 2 else 0) + (6 if stage == 1 else 0)))
        crown.append((x - 18, 826))
    crown += [(cx - 100, 806), (cx - 104, 740)]
    items.append(smooth(crown, colour, INK, OUTLINE_W))
    # Strands and a shine.
    items.append(curve([(cx - 60, top - 30), (cx - 20, 860), (cx - 30, 826)], dark, 4))
    items.append(curve([(cx + 50, top - 30), (cx + 30, 870), (cx + 40, 826)], dark, 4))
    if stage > 1:
        items.append(curve([(cx - 70, top - 50), (cx - 30, top - 24), (cx + 10, top - 20)], "#ffffff", 7))
    if stage == 3:
        items += kids.flower(cx + 86, top - 40, 14, "#ff8fc7")
    if stage == 1:  # dripping water
        for x, y in ((cx - 140, 560), (cx + 150, 580), (cx - 40, 805), (cx + 70, 800), (cx - 118, 700)):
            items.append(path(f"M{x} {y + 22} C{x - 9} {y + 6} {x - 9} {y - 6} {x} {y - 6} "
                              f"C{x + 9} {y - 6} {x + 9} {y + 6} {x} {y + 22} Z", "#7fd0ff", INK, 2.5))
    return layer_picture(HAIR_BOX, items)


def _jacket_items(n):
    colour, trim, kind = JACKETS[n - 1]
    return kids.jacket(FIG, colour, trim, kind, 628, 472, sleeve=0.5)


def _pants_items(n):
    colour, trim, kind = PANTS[n - 1]
    return "", kids.trousers(FIG, colour, trim, kind, 474, 118)


def _shoes_items(n):
    colour, trim, kind = SHOES[n - 1]
    items = []
    for (x, _t, _b), side in zip(FIG.legs, (-1, 1)):
        items += kids.shoe(x + side * 6, 84, side, colour, kind, trim)
    return "", items


def _dress_items(n):
    colour, trim, kind = DRESSES[n - 1]
    f = FIG
    items = []
    for arm in f.arms:  # puffed shoulders
        (sx, sy), (ex, ey) = arm[0], arm[1]
        items.append(ellipse(sx + (ex - sx) * 0.25, sy + (ey - sy) * 0.25, 26, 24, colour, INK, 4))
    skirt = [(f.cx - 48, 478), (f.cx - 78, 420), (f.cx - 102, 304), (f.cx - 100, 274), (f.cx - 40, 268),
             (f.cx, 272), (f.cx + 40, 268), (f.cx + 100, 274), (f.cx + 102, 304), (f.cx + 78, 420),
             (f.cx + 48, 478)]
    items.append(smooth(skirt, colour, INK, OUTLINE_W))
    items.append(smooth(kids.torso_outline(f, 626, 470), colour, INK, OUTLINE_W))
    items.append(rect(f.cx - 52, 462, 104, 18, 8, trim, INK, 3.5))
    if kind == "ruffle":
        for k in range(7):
            items.append(circle(f.cx - 87 + k * 29, 283, 15, trim, INK, 3))
        items.append(path(f"M{f.cx - 102} 283 L{f.cx + 102} 283 L{f.cx + 100} 272 L{f.cx - 100} 272 Z", colour))
        items += kids.flower(f.cx, 470, 14, "#ff5fa2")
    elif kind == "flowers":
        for x, y in ((f.cx - 60, 330), (f.cx + 30, 300), (f.cx + 70, 380), (f.cx - 20, 410), (f.cx, 560)):
            items += kids.flower(x, y, 13, trim)
    elif kind == "dots":
        for y in range(300, 600, 44):
            for x in range(f.cx - 90, f.cx + 91, 44):
                xx = x + (22 if (y // 44) % 2 else 0)
                if abs(xx - f.cx) < (60 + (460 - y) * 0.3 if y < 460 else 62):
                    items.append(circle(xx, y, 8, trim))
    elif kind == "stars":
        for x, y in ((f.cx - 60, 320), (f.cx + 50, 300), (f.cx + 10, 390), (f.cx - 30, 560), (f.cx + 40, 540)):
            items.append(star(x, y, 15, trim, INK, 2))
    return "", items


def _headwear_items(n):
    cx = 338
    items = []
    if n == 1:  # big bow
        bx, by = cx + 70, 958
        items += [path(f"M{bx} {by} C{bx - 70} {by + 60} {bx - 80} {by - 50} {bx} {by} Z", "#ff5fa2", INK, 5),
                  path(f"M{bx} {by} C{bx + 70} {by + 60} {bx + 80} {by - 50} {bx} {by} Z", "#ff5fa2", INK, 5),
                  circle(bx, by, 15, "#ff8fc7", INK, 4)]
        for dx in (-48, 48):
            items.append(circle(bx + dx, by + 4, 6, "#ffffff"))
    elif n == 2:  # golden tiara
        pts = [(cx - 80, 950), (cx - 70, 1000), (cx - 40, 968), (cx, 1030), (cx + 40, 968), (cx + 70, 1000),
               (cx + 80, 950)]
        items.append(poly(pts, "#ffc83d", INK, 5))
        for x, y, c in ((cx, 990, "#ff4d8d"), (cx - 44, 975, "#4fb3ff"), (cx + 44, 975, "#4fb3ff")):
            items.append(circle(x, y, 9, c, INK, 2.5))
        for x in (cx - 70, cx, cx + 70):
            items.append(circle(x, 1000 if x != cx else 1030, 6, "#fff1a8", INK, 2))
    elif n == 3:  # straw sun hat with a ribbon
        items.append(ellipse(cx, 890, 172, 42, "#ffe29a", INK, 5))
        items.append(path(f"M{cx - 100} 898 C{cx - 100} 1000 {cx + 100} 1000 {cx + 100} 898 Z", "#ffe29a", INK, 5))
        items.append(path(f"M{cx - 99} 906 C{cx - 50} 920 {cx + 50} 920 {cx + 99} 906 L{cx + 99} 930 "
                          f"C{cx + 50} 944 {cx - 50} 944 {cx - 99} 930 Z", "#ff6b9a", INK, 3.5))
        items += kids.flower(cx + 70, 928, 16, "#ffffff", "#ff6b9a")
        for k in range(-3, 4):
            items.append(line([(cx + k * 42, 860), (cx + k * 46, 872)], "#e0b85c", 3))
    elif n == 4:  # flower crown
        for k in range(7):
            a = math.radians(200 - k * 36.7)
            x, y = cx + 118 * math.cos(a), 860 + 96 * math.sin(a)
            items += kids.flower(x, y, 16, ["#ff8fc7", "#ffd23f", "#a77bff", "#ffffff"][k % 4])
        for k in range(6):
            a = math.radians(182 - k * 36.7)
            items.append(ellipse(cx + 112 * math.cos(a), 860 + 92 * math.sin(a), 12, 6, "#59c26b", INK, 2,
                                 rot=90 - k * 30))
    elif n == 5:  # bunny ears
        items.append(path(f"M{cx - 116} 860 C{cx - 100} 990 {cx + 100} 990 {cx + 116} 860", None, INK, 16))
        items.append(path(f"M{cx - 116} 860 C{cx - 100} 990 {cx + 100} 990 {cx + 116} 860", None, "#ffffff", 9))
        for side in (-1, 1):
            x = cx + side * 48
            items.append(ellipse(x, 1000, 26, 58, "#ffffff", INK, 5, rot=-side * 12))
            items.append(ellipse(x, 996, 12, 40, "#ffb3c9", rot=-side * 12))
    else:  # red beret with a star pin
        items.append(ellipse(cx + 20, 952, 128, 48, "#ff4d5e", INK, 5, rot=-6))
        items.append(rect(cx + 14, 994, 14, 20, 6, "#ff4d5e", INK, 4))
        items.append(path(f"M{cx - 90} 930 C{cx - 30} 912 {cx + 70} 910 {cx + 140} 930", None, "#c9283a", 6))
        items.append(star(cx - 40, 954, 18, "#ffe066", INK, 2.5))
    return "", items


def _jewelry_items(n):
    colour, trim, kind = BRACELETS[n - 1]
    items = []
    for arm in FIG.arms:
        items.append(kids.bracelet(arm[2], arm[1], colour, kind, trim))
    return "", items


GARMENTS = {"jacket": _jacket_items, "pants": _pants_items, "skirt": _dress_items,
            "shoes": _shoes_items, "headwear": _headwear_items, "jewelry": _jewelry_items}


def _twig(n):
    box = BOXES[S + f"spa/branch/{n}.png"]
    # Centres chosen so each twig pokes into the hair.
    cx, cy = [(box.cx, box.cy - 8), (444, 966), (530, 916), (box.cx, box.cy - 6)][n - 1]
    ang = [25, 8, -30, 10][n - 1]
    items = [line([(cx - 30, cy - 5), (cx + 30, cy + 5)], "#6b4423", 11),
             line([(cx - 30, cy - 5), (cx + 30, cy + 5)], "#9c6b3c", 5),
             line([(cx, cy), (cx + 12, cy + 16)], "#6b4423", 8),
             ellipse(cx + 17, cy + 18, 13, 6, "#5cc45a", INK, 3, rot=40),
             ellipse(cx - 18, cy + 7, 12, 6, "#7ad65e", INK, 3, rot=-20)]
    return layer_picture(box, [rotated(items, ang, cx, cy)])


def _cut(n):
    box = BOXES[S + f"spa/cuts/{n}.png"]
    return layer_picture(box, cut_mark(box.cx, box.cy, 24, [-30, 20, -15][n - 1]))


def _band_aid(n):
    box = BOXES[S + f"spa/band aid/{n}.png"]
    return layer_picture(box, plaster(box.cx, box.cy, box.w - 8, box.h - 8, n))


def _mud():
    rng = seeded("sister mud")
    items = []
    for x, top in ((312, 290), (364, 270)):
        items += mud_coat(rng, x, 56, 184, top)
    for cx, cy, r in ((330, 340, 18), (382, 322, 14), (300, 360, 10)):
        items += mud_puddle(rng, cx, cy, r, spread=(1.0, 1.25))
    return layer_picture(BOXES[S + "spa/mud.png"], items)


def _insect(kind, frame):
    """A cute bug, 64 x 64: 1 ladybird, 2 green beetle, 3 black ant, 4 spider; frames move legs."""
    box = Box(0, 0, *INSECT_SIZE)
    cx, cy = 32, 30
    wig = 5 if frame == 2 else -5
    items = []
    leg_c = INK
    for k, dy in enumerate((-10, 0, 10)):
        for side in (-1, 1):
            w = wig * (1 if (k + (side > 0)) % 2 else -1)
            items.append(curve([(cx, cy + dy), (cx + side * 20, cy + dy + 4 + w), (cx + side * 28, cy + dy - 4 + w)],
                               leg_c, 4))
    if kind == 1:
        items.append(ellipse(cx, cy, 20, 23, "#ff3b3b", INK, 3.5))
        items.append(line([(cx, cy + 22), (cx, cy - 22)], INK, 3))
        for dx, dy in ((-9, 6), (9, 6), (-10, -10), (10, -10), (0, -2)):
            items.append(circle(cx + dx, cy + dy, 4.5 if dx else 3, INK))
        head = (cx, cy + 24, 11, 8)
    elif kind == 2:
        items.append(ellipse(cx, cy - 2, 18, 24, "#39b54a", INK, 3.5))
        items.append(line([(cx, cy + 20), (cx, cy - 24)], "#1d6b2a", 3))
        items.append(ellipse(cx - 7, cy + 6, 5, 9, "#9cf08f", opacity=0.8))
        head = (cx, cy + 24, 11, 8)
    elif kind == 3:
        items += [ellipse(cx, cy - 14, 12, 14, "#3b2a3a", INK, 3), ellipse(cx, cy + 4, 8, 9, "#3b2a3a", INK, 3)]
        head = (cx, cy + 20, 11, 10)
    else:
        items.append(circle(cx, cy - 2, 18, "#6b4bd6", INK, 3.5))
        items.append(circle(cx - 6, cy + 4, 5, "#b9a6ff"))
        head = (cx, cy + 18, 10, 8)
    hx, hy, hrx, hry = head
    items.append(ellipse(hx, hy, hrx, hry, "#2e2639"))
    for side in (-1, 1):
        items.append(curve([(hx + side * 4, hy + 6), (hx + side * 10, hy + 16 + wig * 0.6),
                            (hx + side * 16, hy + 18)], INK, 3))
        items.append(circle(hx + side * 5, hy + 1, 3.6, "#ffffff"))
        items.append(circle(hx + side * 5, hy + 1, 1.8, INK))
    ang = [15, -20, 30, -10][kind - 1]
    return atlas_frame(INSECTS, box, [group(items, f"translate(32 32) rotate({ang}) scale(0.72) translate(-32 -34)")])


def insect_frames():
    out = {}
    for kind in range(1, 5):
        for frame in (1, 2):
            out[f"insect{kind}-{frame}.png"] = _insect(kind, frame)
    return out


def pictures():
    out = {
        S + "projection.png": _shadow(),
        S + "sister.png": _body(),
        **eye_pictures(S, EYE_BOX, FIG.eyes, 11, "#3f8f5a", SKIN),
        S + "laugh.png": layer_picture(FACE_BOX, kids.face(FIG, "laugh", 690)),
        S + "surprise.png": layer_picture(FACE_BOX, kids.face(FIG, "surprise", 690)),
        S + "doesn't like expression.png": layer_picture(FACE_BOX, kids.face(FIG, "hate", 690)),
        S + "spa/mud.png": _mud(),
    }
    for stage in (1, 2, 3):
        out[S + f"hair/{stage}.png"] = _hair(stage)
    defs, items = _jacket_items(1)
    out[S + "1.png"] = layer_picture(JACKET_BOX, items, defs)
    defs, items = _pants_items(2)
    out[S + "2.png"] = layer_picture(PANTS_BOX, items, defs)
    for folder, (icons, box, count) in DRESS.items():
        for n in range(1, count + 1):
            defs, items = GARMENTS[folder](n)
            out[S + f"dressup/{folder}/{n}.png"] = layer_picture(box, items, defs)
            out[f"LV5/{icons}/{n}.png"] = tile_icon(*ICON_SIZE, items, ICON_FOCUS.get(f"{folder} {n}", ICON_FOCUS.get(folder, box)), defs)
    for n in range(1, 5):
        out[S + f"spa/branch/{n}.png"] = _twig(n)
    for n in range(1, 4):
        out[S + f"spa/cuts/{n}.png"] = _cut(n)
    for n in range(1, 9):
        out[S + f"spa/band aid/{n}.png"] = _band_aid(n)
    out.update(insect_frames())
    return out


def _shadow():
    return ground_shadow(BOXES[S + "projection.png"], 340, 86, 98, 20)


def _plaster_row(cut, design):
    x, y = CUT_CORNERS[cut - 1]
    cx, cy = x + CUT_SIZE[0] / 2, y + CUT_SIZE[1] / 2
    return (S + f"spa/band aid/{design}.png", cx - PLASTER_SIZE[0] / 2, cy - PLASTER_SIZE[1] / 2, 555, True)


def stacks():
    """The sister's layers stacked as levels 3 and 5 show them: (picture, x, y, z) back to front."""
    visible = [r for r in CARE_ROWS if r[4]]
    twigs = [(S + f"spa/branch/{i}.png", x, y, 15, True) for i, (x, y) in enumerate(TWIG_CORNERS, 1)]
    cuts = [(S + f"spa/cuts/{i}.png", x, y, 15, True) for i, (x, y) in enumerate(CUT_CORNERS, 1)]
    bugs = [(f"{INSECTS}:insect{k}-1.png", x, y, 16, True) for k, (x, y) in enumerate(INSECT_CORNERS, 1)]
    care = visible + CARE_SCRATCH + twigs + cuts + bugs
    cared = ([r for r in visible if "hair/" not in r[0]] + [(S + "hair/3.png", 184, 512, 7, True)]
             + [_plaster_row(1, 2), _plaster_row(2, 5), _plaster_row(3, 8)])
    dress = [r for r in DRESS_ROWS if r[4]]
    undressed = [r for r in dress if "jacket" not in r[0] and "pants" not in r[0]]
    dressed = undressed + [
        (S + "dressup/skirt/2.png", 223, 259, 16, True), (S + "dressup/shoes/2.png", 265, 74, 13, True),
        (S + "dressup/headwear/3.png", 156, 761, 11, True), (S + "dressup/jewelry/5.png", 167, 423, 16, True)]
    dressed2 = undressed + [
        (S + "dressup/jacket/3.png", 235, 459, 14, True), (S + "dressup/pants/4.png", 279, 114, 15, True),
        (S + "dressup/shoes/3.png", 265, 74, 13, True), (S + "dressup/headwear/5.png", 156, 761, 11, True),
        (S + "dressup/jewelry/4.png", 167, 423, 16, True)]
    blink = [r for r in visible if "laugh" not in r[0]] + [
        (S + "blink animation/2.png", 263, 719, 7, True), (S + "doesn't like expression.png", 265, 650, 6, True)]
    return {
        "sister care": z_sorted(care),
        "sister cared for": z_sorted(cared),
        "sister care blinking": z_sorted(blink),
        "sister dress-up": z_sorted(dress),
        "sister in a dress": z_sorted(dressed),
        "sister dressed": z_sorted(dressed2),
    }

"""The hippo of care level 7: body, eyes, faces, teeth, tongue coat, bad-breath cloud, mud, foam,
the ear frames and the houseflies of its atlas. Model frame, y up."""
import math

try:
    from .character_parts import *  # noqa: F401,F403
except ImportError:
    from character_parts import *  # noqa: F401,F403

H = "model/hippo/"
FLIES = "model/hippo/spa/housefly.plist"

SKIN_H = "#a99bd6"
SKIN_LIGHT = "#c8bdf0"
SKIN_DARK = "#8a7bbd"
SNOUT = "#c3b3ee"
EYES = [(412, 779, 22, 25), (490, 779, 22, 25)]

EYE_BOX = Box(375, 746, 150, 66)
FACE_BOX = Box(271, 510, 260, 350)
MOUTH_BOX = Box(303, 557, 180, 80)
DIRT_BOX = Box(222, 147, 500, 360)
EAR_BOX = Box(375, 825, 90, 90)
FLY_SIZE = (64, 52)

BOXES = {
    H + "projection.png": Box(241, 68, 460, 60),
    H + "hippo.png": Box(185, 82, 540, 820),
    H + "whites.png": EYE_BOX, H + "pupilla.png": EYE_BOX,
    H + "blink animation/2.png": EYE_BOX, H + "blink animation/3.png": EYE_BOX,
    H + "laugh.png": FACE_BOX, H + "surprise.png": FACE_BOX, H + "do not like.png": FACE_BOX,
    H + "spa/tongue.png": MOUTH_BOX, H + "spa/yellow teeth.png": MOUTH_BOX,
    H + "spa/yellow teeth foam.png": MOUTH_BOX,
    H + "spa/mud.png": DIRT_BOX, H + "spa/foam dust.png": DIRT_BOX,
    H + "spa/tone.png": Box(219, 452, 180, 150),
}
for _i in range(1, 4):
    BOXES[H + f"ear Animation/{_i}.png"] = EAR_BOX

MODEL_ROWS = [  # (picture, x, y, z, visible at start) as level 7 lays them out
    (H + "projection.png", 241, 68, 0, True),
    (H + "whites.png", 375, 746, 3, True),
    (H + "pupilla.png", 375, 746, 4, True),
    (H + "hippo.png", 185, 82, 5, True),
    (H + "laugh.png", 271, 510, 6, True),
    (H + "surprise.png", 271, 510, 6, False),
    (H + "do not like.png", 271, 510, 6, False),
    (H + "blink animation/2.png", 375, 746, 5, False),
    (H + "blink animation/3.png", 375, 746, 5, False),
    (H + "spa/tongue.png", 303, 557, 12, False),
    (H + "spa/mud.png", 222, 147, 10, True),
    (H + "spa/tone.png", 219, 452, 13, True),
    (H + "spa/yellow teeth.png", 303, 557, 8, True),
]
SCRATCH_ROWS = [
    (H + "spa/yellow teeth foam.png", 303, 557, 10, False),
    (H + "spa/foam dust.png", 222, 147, 10, False),
]
EAR_ROW = (H + "ear Animation/1.png", 375, 825, 2, True)
FLY_CORNER = (200, 800)

# The open mouth of the laughing face, and the teeth in it (shared by the clean and yellow teeth).
MOUTH_D = ("M298 636 C330 644 460 644 492 636 C490 566 430 548 395 548 C360 548 300 566 298 636 Z")
UPPER_TEETH = [(338, 600, 34, 35), (418, 600, 34, 35)]   # x, y, w, h (top at the upper lip)
LOWER_TUSKS = [(322, 584), (466, 584)]                   # base centres


def _teeth(colour, spots=False):
    items = []
    for x, y, w, h in UPPER_TEETH:
        items.append(rect(x, y, w, h, 8, colour, INK, 3.5))
        if spots:
            items.append(circle(x + w * 0.35, y + h * 0.4, 5, "#c9a227"))
            items.append(circle(x + w * 0.7, y + h * 0.7, 3.5, "#b58f1c"))
    for bx, by in LOWER_TUSKS:
        items.append(path(f"M{bx - 12} {by - 14} L{bx + 12} {by - 14} L{bx + 4} {by + 26} "
                          f"C{bx + 2} {by + 32} {bx - 2} {by + 32} {bx - 4} {by + 26} Z", colour, INK, 3.5))
        if spots:
            items.append(circle(bx, by, 4, "#c9a227"))
    return items


def _body():
    box = BOXES[H + "hippo.png"]
    defs = holes_mask("eyes", box.tuple(), EYES)
    items = []
    # Back leg and torso.
    items.append(rect(590, 96, 92, 120, 36, SKIN_DARK, INK, OUTLINE_W))
    items.append(ellipse(480, 310, 236, 206, SKIN_H, INK, OUTLINE_W))
    items.append(ellipse(430, 250, 150, 130, SKIN_LIGHT))
    items.append(curve([(640, 420), (670, 360), (676, 300)], SKIN_DARK, 8))
    # Front legs with toenails.
    for x in (312, 440):
        items.append(rect(x - 46, 90, 92, 130, 38, SKIN_H, INK, OUTLINE_W))
        for dx in (-22, 0, 22):
            items.append(ellipse(x + dx, 100, 10, 8, "#f4efff", INK, 2.5))
    for dx in (-22, 0, 22):
        items.append(ellipse(636 + dx, 104, 10, 8, "#f4efff", INK, 2.5))
    # Right ear (the left one wiggles in its own frames) and head.
    items.append(ellipse(505, 866, 22, 30, SKIN_H, INK, OUTLINE_W, rot=-25))
    items.append(ellipse(505, 862, 10, 17, "#ff9ebb", rot=-25))
    items.append(ellipse(452, 752, 120, 92, SKIN_H, INK, OUTLINE_W))
    for cx, cy, rx, ry in EYES:  # eye bumps
        items.append(circle(cx, cy + 4, 38, SKIN_H, INK, OUTLINE_W))
    items.append(ellipse(452, 740, 112, 70, SKIN_H))
    for cx, cy, rx, ry in EYES:
        items.append(circle(cx, cy + 4, 34, SKIN_H))
    # The big snout.
    items.append(ellipse(398, 600, 178, 116, SNOUT, INK, OUTLINE_W))
    items.append(ellipse(360, 660, 90, 30, "#d8cdf7", rot=5))
    for nx, ny, rot in ((326, 684, 20), (452, 690, -20)):
        items.append(ellipse(nx, ny, 15, 11, "#5b4b8a", rot=rot))
    for x, y in ((260, 600), (276, 570), (532, 610)):
        items.append(circle(x, y, 3.5, SKIN_DARK))
    return layer_picture(box, [group(items, extra='mask="url(#eyes)"')], defs)


def _ear(frame):
    angle = {1: 0, 2: -8, 3: -16}[frame]
    items = [ellipse(408, 868, 22, 30, SKIN_H, INK, OUTLINE_W, rot=25),
             ellipse(408, 864, 10, 17, "#ff9ebb", rot=25)]
    return layer_picture(EAR_BOX, [rotated(items, angle, 424, 846)])


def _brows(kind):
    (lx, ly, _a, _b), (rx_, _c, _d, _e) = EYES
    y = ly + 38
    if kind == "laugh":
        return [curve([(lx - 20, y - 2), (lx, y + 6), (lx + 20, y)], INK, 7),
                curve([(rx_ - 20, y), (rx_, y + 6), (rx_ + 20, y - 2)], INK, 7)]
    if kind == "surprise":
        return [curve([(lx - 20, y + 8), (lx, y + 18), (lx + 20, y + 10)], INK, 7),
                curve([(rx_ - 20, y + 10), (rx_, y + 18), (rx_ + 20, y + 8)], INK, 7)]
    return [curve([(lx - 20, y - 2), (lx, y + 4), (lx + 20, y + 14)], INK, 7),
            curve([(rx_ - 20, y + 14), (rx_, y + 4), (rx_ + 20, y - 2)], INK, 7)]


def _face(kind):
    items = _brows(kind) + [ellipse(292, 612, 20, 13, CHEEK, opacity=0.85),
                            ellipse(508, 620, 20, 13, CHEEK, opacity=0.85)]
    if kind == "laugh":
        items += [path(MOUTH_D, MOUTH, INK, OUTLINE_W), ellipse(395, 574, 58, 22, TONGUE),
                  curve([(380, 560), (395, 580), (410, 560)], "#e0566d", 3)]
        items += _teeth("#ffffff")
    elif kind == "surprise":
        items += [ellipse(395, 596, 40, 44, MOUTH, INK, OUTLINE_W), ellipse(395, 570, 26, 12, TONGUE)]
    else:
        items += [curve([(316, 600), (346, 616), (378, 600), (410, 616), (442, 600), (474, 612)], INK, 7),
                  path("M410 606 C414 576 446 576 444 604 Z", TONGUE, INK, 4)]
    return layer_picture(FACE_BOX, items)


def _yellow_teeth():
    return layer_picture(MOUTH_BOX, _teeth("#f0cf45", spots=True))


def _tongue_coat():
    rng = seeded("hippo tongue")
    items = [smooth(blob_points(395, 574, 44, 15, rng, n=10, jitter=0.18), "#d6e6a4", opacity=0.95)]
    for _ in range(9):
        items.append(circle(395 + rng.uniform(-36, 36), 574 + rng.uniform(-9, 9), rng.uniform(3, 6), "#b7cf72"))
    return layer_picture(MOUTH_BOX, items)


def _teeth_foam():
    rng = seeded("hippo teeth foam")
    ovals = [(393, 597, 74, 24), (336, 598, 16, 16), (450, 598, 16, 16)]
    base = rect(314, 568, 158, 58, 26, FOAM)  # a thick band over both rows of teeth
    return layer_picture(MOUTH_BOX, [base] + foam_cover(rng, ovals, bubble=(9, 14)))


def _breath():
    puffs = [(284, 510, 38), (324, 518, 40), (356, 502, 30), (254, 496, 26), (306, 488, 28),
             (346, 542, 26), (272, 536, 24)]
    items = [circle(x, y, r, None, "#5d8a15", 8) for x, y, r in puffs]
    items += [circle(x, y, r, "#c6e46a") for x, y, r in puffs]
    items += [circle(x - r * 0.3, y + r * 0.3, r * 0.35, "#e2f5a4") for x, y, r in puffs[:3]]
    for x in (270, 310, 350):  # stink lines rising from the cloud
        items.append(curve([(x, 554), (x - 9, 566), (x + 9, 580), (x - 6, 594)], "#4f7a10", 5))
    for x, y, r in ((376, 566, 9), (386, 586, 6), (242, 560, 8)):
        items.append(circle(x, y, r, "#c6e46a", "#5d8a15", 3))
    return layer_picture(BOXES[H + "spa/tone.png"], [group(items, extra='opacity="0.92"')])


def _mud():
    rng = seeded("hippo mud")
    items = []
    for cx, cy, r in ((300, 230, 34), (420, 190, 30), (610, 260, 38), (540, 400, 40), (380, 380, 32),
                      (480, 290, 28), (660, 360, 24), (300, 330, 22), (560, 190, 26), (450, 460, 20)):
        items += mud_puddle(rng, cx, cy, r)
    return layer_picture(DIRT_BOX, items)


def _foam():
    rng = seeded("hippo foam")
    ovals = [(480, 330, 200, 150), (320, 215, 58, 36), (440, 215, 58, 36), (620, 222, 58, 40)]
    return layer_picture(DIRT_BOX, foam_cover(rng, ovals, bubble=(15, 30)))


def _fly(kind, frame):
    box = Box(0, 0, *FLY_SIZE)
    body = ["#4a4560", "#3d5a80", "#5a4a3a"][kind - 1]
    eye = ["#ff4d4d", "#ffb000", "#7be05a"][kind - 1]
    cx, cy = 32, 22
    items = []
    up = frame == 1
    for side in (-1, 1):
        ang = side * (35 if up else 70)
        items.append(ellipse(cx + side * 12, cy + 16 if up else cy + 8, 16, 9, "#e8f6ff", "#7aa7c7", 2.5,
                             opacity=0.85, rot=ang))
    for k in (-6, 0, 6):
        for side in (-1, 1):
            items.append(line([(cx + k, cy - 6), (cx + k + side * 10, cy - 16)], INK, 2.5))
    items.append(ellipse(cx, cy, 16, 12, body, INK, 3))
    items.append(line([(cx - 4, cy - 10), (cx - 4, cy + 10)], "#6f6a88", 2.5))
    items.append(line([(cx + 4, cy - 10), (cx + 4, cy + 10)], "#6f6a88", 2.5))
    items.append(circle(cx + 16, cy + 4, 9, body, INK, 3))
    items.append(circle(cx + 20, cy + 8, 5, eye, INK, 1.5))
    items.append(circle(cx + 21, cy + 9, 1.8, "#ffffff"))
    return AtlasFrame(FLIES, layer_picture(box, items))


def fly_frames():
    return {f"housefly{k}-{f}.png": _fly(k, f) for k in (1, 2, 3) for f in (1, 2)}


def _shadow():
    return ground_shadow(BOXES[H + "projection.png"], 471, 98, 226, 28)


def pictures():
    out = {
        H + "projection.png": _shadow(),
        H + "hippo.png": _body(),
        **eye_pictures(H, EYE_BOX, EYES, 11, "#4a3a8a", SKIN_H, blinks=(2, 3)),
        H + "laugh.png": _face("laugh"),
        H + "surprise.png": _face("surprise"),
        H + "do not like.png": _face("hate"),
        H + "spa/tongue.png": _tongue_coat(),
        H + "spa/yellow teeth.png": _yellow_teeth(),
        H + "spa/yellow teeth foam.png": _teeth_foam(),
        H + "spa/mud.png": _mud(),
        H + "spa/foam dust.png": _foam(),
        H + "spa/tone.png": _breath(),
    }
    for i in range(1, 4):
        out[H + f"ear Animation/{i}.png"] = _ear(i)
    out.update(fly_frames())
    return out


def stacks():
    """The hippo's layers stacked as level 7 shows them: (picture, x, y, z) back to front."""
    start = [EAR_ROW] + [r for r in MODEL_ROWS if r[4]]
    flies = [(f"{FLIES}:housefly{k}-{1 + k % 2}.png", FLY_CORNER[0] + dx, FLY_CORNER[1] + dy, 15, True)
             for k, (dx, dy) in zip((1, 2, 3), ((0, 0), (150, 110), (300, 10)))]
    brushing = ([EAR_ROW] + [r for r in MODEL_ROWS if r[4] and "tone" not in r[0]]
                + [(H + "spa/tongue.png", 303, 557, 12, True)] + SCRATCH_ROWS)
    clean = [(H + "ear Animation/3.png", 375, 825, 2, True)] + [
        r for r in MODEL_ROWS if r[4] and "spa/" not in r[0]]
    blink = [r for r in MODEL_ROWS if r[4] and "spa/" not in r[0] and "laugh" not in r[0]] + [
        (H + "blink animation/3.png", 375, 746, 5, True), (H + "surprise.png", 271, 510, 6, True)]
    return {
        "hippo": z_sorted(start + flies),
        "hippo foamed": z_sorted(brushing),
        "hippo clean": z_sorted(clean),
        "hippo blinking surprised": z_sorted(blink),
    }

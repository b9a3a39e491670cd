"""The zebra of care level 1: body, eyes, faces, mouth and tail frames, dust, mud, foam, bruise
and plasters, all drawn in the zebra's model frame (y up)."""
try:
    from .character_parts import *  # noqa: F401,F403
    from . import character_parts as cp
except ImportError:
    from character_parts import *  # noqa: F401,F403
    import character_parts as cp

Z = "model/zebra/"

# Layer boxes: lower-left corner in the model frame (where the level places the layer) and size.
BOXES = {
    Z + "projection.png": Box(185, 165, 470, 60),
    Z + "zebra.png": Box(125, 188, 580, 730),
    Z + "whites.png": Box(188, 687, 150, 80),
    Z + "pupilla.png": Box(188, 687, 150, 80),
    Z + "blink animation/1.png": Box(188, 687, 150, 80),
    Z + "blink animation/2.png": Box(188, 687, 150, 80),
    Z + "blink animation/3.png": Box(188, 687, 150, 80),
    Z + "laugh.png": Box(134, 471, 220, 340),
    Z + "surprise.png": Box(134, 471, 220, 340),
    Z + "do not like.png": Box(134, 471, 220, 340),
    Z + "mouth animation/1.png": Box(134, 471, 220, 340),
    Z + "mouth animation/2.png": Box(134, 471, 220, 340),
    Z + "spa/dust.png": Box(139, 198, 560, 600),
    Z + "spa/mud.png": Box(139, 198, 560, 600),
    Z + "spa/foam dust.png": Box(139, 198, 560, 600),
    Z + "spa/bruise.png": Box(465, 288, 70, 60),
}
for _i in range(1, 5):
    BOXES[Z + f"tail animation/{_i}.png"] = Box(521, 261, 210, 260)
for _i in range(1, 9):
    BOXES[Z + f"spa/bandage/{_i}.png"] = Box(468, 288, 80, 56)

# The level's rows: (picture, x, y, z, visible at start), in the order the level lays them out.
MODEL_ROWS = [
    (Z + "projection.png", 185, 165, 0, True),
    (Z + "whites.png", 188, 687, 3, True),
    (Z + "pupilla.png", 188, 687, 4, True),
    (Z + "zebra.png", 125, 188, 5, True),
    (Z + "laugh.png", 134, 471, 6, True),
    (Z + "surprise.png", 134, 471, 6, False),
    (Z + "do not like.png", 134, 471, 6, False),
    (Z + "mouth animation/1.png", 134, 471, 7, False),
    (Z + "blink animation/1.png", 188, 687, 5, True),
    (Z + "blink animation/2.png", 188, 687, 5, False),
    (Z + "blink animation/3.png", 188, 687, 5, False),
    (Z + "spa/dust.png", 139, 198, 8, True),
    (Z + "spa/bruise.png", 465, 288, 9, True),
]
SCRATCH_ROWS = [
    (Z + "spa/mud.png", 139, 198, 10, True),
    (Z + "spa/foam dust.png", 139, 198, 10, False),
]
TAIL_ROW = (Z + "tail animation/1.png", 521, 261, 2, True)
BANDAGE_CORNER = (468, 288)

# The zebra is drawn a little narrower than its boxes allow, squeezed towards its head (x' =
# x0 + (x - x0) * k): shown at 0.9 with its centre 10 points right of the canvas centre on the
# iPhone-5 class, its rump and tail stay on the screen and its muzzle clear of the bench. The
# bruise and its plasters keep their places on the flank. The mud and the foam, whose pictures
# must cover enough of their boxes for the tasks, are squeezed a little less.
SQUEEZE_X0, SQUEEZE_K, SCRATCH_K = 203, 0.877, 0.96


def layer_picture(box, items, defs="", k=SQUEEZE_K):
    items = items if isinstance(items, (list, tuple)) else [items]
    x0 = SQUEEZE_X0
    return cp.layer_picture(box, [group(items, transform=f"matrix({k} 0 0 1 {fmt(x0 * (1 - k))} 0)")],
                            defs)


# Eye holes in the body: (cx, cy, rx, ry).
EYES = [(224, 727, 22, 27), (302, 727, 22, 27)]
BODY_WHITE = "#ffffff"
BODY_FAR = "#e6e2ee"
MUZZLE = "#8e879e"
STRIPE = INK


def _striped(uid, shapes, stripes, fill=BODY_WHITE, sw=OUTLINE_W):
    """A white body part with black stripes kept inside it and an outline on top."""
    defs = cp.clip(uid, shapes)
    fills = [s.replace('fill="none"', f'fill="{fill}"', 1) for s in shapes]
    body = fills + [group(stripes, extra=f'clip-path="url(#{uid})"')]
    outline = [s.replace('fill="none"', 'fill="none"', 1).replace("/>", f' stroke="{INK}" '
               f'stroke-width="{sw}" stroke-linejoin="round"/>', 1) for s in shapes]
    return defs, body + outline


def _leg(x, top, w, far=False):
    """A leg from the hoof (y 190) up to top, as (shape, stripes, hoof)."""
    shape = smooth([(x - w / 2, 214), (x - w / 2 - 2, (214 + top) / 2), (x - w / 2 + 4, top),
                    (x + w / 2 - 4, top), (x + w / 2 + 2, (214 + top) / 2), (x + w / 2, 214)])
    stripes = [line([(x - w, y0), (x + w, y0 + 8)], STRIPE, 15) for y0 in range(236, int(top) - 20, 42)]
    hoof = rect(x - w / 2 - 3, 190, w + 6, 30, 9, INK)
    return shape, stripes, hoof


def _body():
    defs = [cp.holes_mask("eyes", BOXES[Z + "zebra.png"].tuple(), EYES)]
    items = []
    # Far legs, a little greyer so the near ones stand out.
    for i, (x, top) in enumerate(((330, 360), (612, 380))):
        shape, stripes, hoof = _leg(x, top, 42, far=True)
        d, parts = _striped(f"fl{i}", [shape], stripes, BODY_FAR)
        defs.append(d)
        items += parts + [hoof]
    # Near legs, their tops hidden under the torso.
    for i, (x, top) in enumerate(((390, 380), (506, 380))):
        shape, stripes, hoof = _leg(x, top, 48)
        d, parts = _striped(f"nl{i}", [shape], stripes)
        defs.append(d)
        items += parts + [hoof]
    # Torso and the near haunch.
    torso = ellipse(468, 432, 205, 118)
    thigh = ellipse(548, 410, 88, 108, rot=-10)
    t_stripes = []
    for k, x in enumerate(range(300, 690, 44)):
        lean = (x - 470) * 0.18
        t_stripes.append(curve([(x - lean - 10, 560), (x + 8, 440), (x + lean - 6, 300)], STRIPE, 19))
    t_stripes += [curve([(470, 318), (520, 360), (590, 345), (640, 300)], STRIPE, 16)]
    d, parts = _striped("torso", [torso], t_stripes)
    defs.append(d)
    items += parts
    th_stripes = [curve([(470, 300 + k * 40), (548, 330 + k * 40), (640, 310 + k * 40)], STRIPE, 16)
                  for k in range(0, 6)]
    d, parts = _striped("thigh", [thigh], th_stripes)
    defs.append(d)
    items += parts
    # A white belly patch seam so torso and legs read as one animal.
    items.append(curve([(360, 330), (420, 318), (470, 322)], INK, 4))
    # Mane along the neck: a brush of black and white tufts.
    mane_line = [(262, 850), (290, 828), (316, 804), (340, 776), (362, 748), (384, 718), (404, 688),
                 (424, 658), (444, 628), (462, 598), (480, 568)]
    for k, (x, y) in enumerate(mane_line):
        items.append(ellipse(x + 10, y + 10, 15, 30, INK if k % 2 == 0 else BODY_WHITE, INK, 4,
                             rot=-38))
    # Neck.
    neck = smooth([(205, 690), (272, 770), (348, 742), (420, 640), (480, 540), (400, 460),
                   (320, 500), (252, 580)])
    n_stripes = [curve([(250 + k * 38, 800 - k * 28), (282 + k * 40, 650 - k * 40),
                        (300 + k * 42, 500 - k * 36)], STRIPE, 18) for k in range(0, 6)]
    d, parts = _striped("neck", [neck], n_stripes)
    defs.append(d)
    items += parts
    # Ears.
    for (cx, cy, rot) in ((188, 842, 28), (318, 848, -24)):
        items.append(ellipse(cx, cy, 27, 54, BODY_WHITE, INK, OUTLINE_W, rot=rot))
        items.append(ellipse(cx, cy - 4, 13, 34, "#ffb3c1", rot=rot))
        items.append(ellipse(cx + (6 if rot > 0 else -6) * -1, cy + 40, 10, 14, INK, rot=rot))
    # Head: forehead with stripes, white rings around the eyes, grey muzzle.
    head = ellipse(254, 708, 100, 114)
    h_stripes = []
    for k, y in enumerate(range(640, 840, 34)):
        h_stripes.append(curve([(150, y - 18), (190, y + 4), (215, y + 10)], STRIPE, 15))
        h_stripes.append(curve([(358, y - 18), (318, y + 4), (293, y + 10)], STRIPE, 15))
    h_stripes += [curve([(236, 812), (254, 826), (272, 812)], STRIPE, 13),
                  curve([(230, 786), (254, 798), (278, 786)], STRIPE, 13)]
    d, parts = _striped("head", [head], h_stripes)
    defs.append(d)
    items += parts[:-1]
    for cx, cy, rx, ry in EYES:
        items.append(ellipse(cx, cy, rx + 15, ry + 14, BODY_WHITE))
    items.append(parts[-1])
    items.append(ellipse(240, 566, 94, 74, MUZZLE, INK, OUTLINE_W))
    items.append(ellipse(218, 602, 40, 20, "#a39db2", rot=10))
    for nx in (203, 277):
        items.append(ellipse(nx, 604, 12, 16, INK, rot=(-20 if nx < 240 else 20)))
    # Tuft of mane between the ears.
    items.append(smooth([(222, 812), (234, 862), (254, 884), (276, 862), (286, 812)], INK))
    body = group(items, extra='mask="url(#eyes)"')
    return layer_picture(BOXES[Z + "zebra.png"], [body], "".join(defs))


def _tail(frame):
    angles = {1: -10, 2: -5, 3: 0, 4: 5}
    root = (652, 478)
    pts = [(652, 482), (684, 444), (694, 380), (690, 330)]
    items = [curve(pts, INK, 17), curve(pts, BODY_WHITE, 9)]
    for y in (440, 400, 362):
        items.append(line([(680, y + 4), (702, y - 4)], INK, 8))
    items.append(smooth([(676, 344), (706, 340), (710, 306), (694, 276), (678, 274), (666, 302)], INK))
    return layer_picture(BOXES[Z + f"tail animation/{frame}.png"],
                         [rotated(items, angles[frame], *root)])


def _brows(kind):
    l, r = EYES[0], EYES[1]
    out = []
    if kind == "laugh":
        out += [curve([(l[0] - 24, 772), (l[0], 784), (l[0] + 22, 776)], INK, 7),
                curve([(r[0] - 22, 776), (r[0], 784), (r[0] + 24, 772)], INK, 7)]
    elif kind == "surprise":
        out += [curve([(l[0] - 22, 788), (l[0], 800), (l[0] + 22, 792)], INK, 7),
                curve([(r[0] - 22, 792), (r[0], 800), (r[0] + 22, 788)], INK, 7)]
    elif kind == "hate":
        out += [curve([(l[0] - 24, 770), (l[0], 778), (l[0] + 22, 790)], INK, 7),
                curve([(r[0] - 22, 790), (r[0], 778), (r[0] + 24, 770)], INK, 7)]
    # A white rim keeps the brows readable over the black stripes of the forehead.
    halo = [b.replace(f'stroke="{INK}" stroke-width="7"', 'stroke="#ffffff" stroke-width="15"') for b in out]
    return halo + out


def _face(kind):
    box = BOXES[Z + {"laugh": "laugh.png", "surprise": "surprise.png", "hate": "do not like.png",
                     "chew1": "mouth animation/1.png", "chew2": "mouth animation/2.png"}[kind]]
    items = _brows(kind)
    if kind == "laugh":
        d = "M186 578 C200 516 280 516 294 578 C262 566 218 566 186 578 Z"
        items += [path(d, MOUTH, INK, 5),
                  path("M212 544 C228 528 256 528 270 546 C252 556 228 556 212 544 Z", TONGUE),
                  rect(222, 556, 36, 12, 3, WHITE),
                  ellipse(168, 560, 16, 10, CHEEK, opacity=0.8), ellipse(312, 560, 16, 10, CHEEK, opacity=0.8)]
    elif kind == "surprise":
        items += [ellipse(240, 552, 22, 28, MOUTH, INK, 5), ellipse(240, 540, 12, 10, TONGUE)]
    elif kind == "hate":
        items += [curve([(194, 552), (214, 566), (238, 556), (262, 568), (286, 552)], INK, 7),
                  path("M246 560 C248 538 270 536 272 556 Z", TONGUE, INK, 4)]
    elif kind == "chew1":
        items += [ellipse(240, 556, 34, 26, MOUTH, INK, 5), ellipse(240, 542, 20, 10, TONGUE),
                  rect(222, 570, 36, 10, 3, WHITE)]
    elif kind == "chew2":
        items += [curve([(200, 560), (220, 548), (240, 556), (260, 548), (280, 560)], INK, 7),
                  ellipse(176, 560, 22, 18, "#a39db2", INK, 4), ellipse(304, 560, 22, 18, "#a39db2", INK, 4)]
    return layer_picture(box, items)


def _eye_layer(name, items):
    return layer_picture(BOXES[Z + name], items)


def _shadow():
    return ground_shadow(BOXES[Z + "projection.png"], 420, 195, 232, 28)


# Ovals of the zebra's body, shared by the dirt layers: (cx, cy, rx, ry).
BODY_OVALS = [(468, 432, 200, 112), (548, 410, 84, 100), (340, 610, 70, 110), (254, 708, 85, 80)]


def _dust():
    rng = seeded("zebra dust")
    haze = []
    for cx, cy, rx, ry in BODY_OVALS[:3]:
        for _ in range(6):
            x, y = cx + rng.uniform(-0.7, 0.7) * rx, cy + rng.uniform(-0.6, 0.6) * ry
            r = rng.uniform(28, 50)
            haze.append(smooth(blob_points(x, y, r, r * 0.7, rng, n=9, jitter=0.3), "#b58d5e", opacity=0.5))
    specks = []
    for _ in range(70):
        cx, cy, rx, ry = BODY_OVALS[rng.randrange(3)]
        x, y = cx + rng.uniform(-0.9, 0.9) * rx, cy + rng.uniform(-0.8, 0.8) * ry
        specks.append(circle(x, y, rng.uniform(2.5, 6), "#8a6337", opacity=0.75))
    defs = ('<filter id="haze" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur stdDeviation="7"/></filter>')
    return layer_picture(BOXES[Z + "spa/dust.png"], [group(haze, extra='filter="url(#haze)"')] + specks, defs)


def _mud():
    rng = seeded("zebra mud")
    items = []
    for x, top in ((330, 300), (390, 312), (506, 296), (612, 292)):
        items += mud_coat(rng, x, 52, 214, top)
    for cx, cy, r in ((430, 360, 40), (560, 440, 36), (370, 470, 28), (600, 470, 24), (640, 380, 20),
                      (330, 590, 26), (470, 520, 22)):
        items += mud_puddle(rng, cx, cy, r, spread=(1.0, 1.25))
    return layer_picture(BOXES[Z + "spa/mud.png"], items, k=SCRATCH_K)


def _foam():
    rng = seeded("zebra foam")
    ovals = [(468, 432, 214, 128), (548, 398, 98, 118), (346, 600, 86, 120), (252, 726, 90, 40),
             (390, 300, 40, 70), (506, 290, 44, 80), (612, 300, 38, 70), (330, 300, 36, 70)]
    items = foam_cover(rng, ovals, bubble=(14, 30))
    items += bubbles(rng, [(420, 620, 180, 80)], count=8)
    return layer_picture(BOXES[Z + "spa/foam dust.png"], items, k=SCRATCH_K)


def _bruise():
    return cp.layer_picture(BOXES[Z + "spa/bruise.png"], bruise(seeded("zebra bruise"), 500, 318, 27, 22))


def _bandage(n):
    box = BOXES[Z + f"spa/bandage/{n}.png"]
    return cp.layer_picture(box, plaster(box.cx, box.cy, 68, 36, n, angle=12))


def pictures():
    out = {
        Z + "projection.png": _shadow(),
        Z + "zebra.png": _body(),
        Z + "whites.png": _eye_layer("whites.png", eye_whites(EYES)),
        Z + "pupilla.png": _eye_layer("pupilla.png", pupils(EYES, 12, iris="#6b3f1f")),
        Z + "blink animation/1.png": _eye_layer("blink animation/1.png", eye_rims(EYES, 4, lashes=2)),
        Z + "blink animation/2.png": _eye_layer("blink animation/2.png",
                                                eyelids(EYES, BODY_WHITE, closed=False)),
        Z + "blink animation/3.png": _eye_layer("blink animation/3.png",
                                                eyelids(EYES, BODY_WHITE, closed=True)),
        Z + "laugh.png": _face("laugh"),
        Z + "surprise.png": _face("surprise"),
        Z + "do not like.png": _face("hate"),
        Z + "mouth animation/1.png": _face("chew1"),
        Z + "mouth animation/2.png": _face("chew2"),
        Z + "spa/dust.png": _dust(),
        Z + "spa/mud.png": _mud(),
        Z + "spa/foam dust.png": _foam(),
        Z + "spa/bruise.png": _bruise(),
    }
    for i in range(1, 5):
        out[Z + f"tail animation/{i}.png"] = _tail(i)
    for i in range(1, 9):
        out[Z + f"spa/bandage/{i}.png"] = _bandage(i)
    return out


def stacks():
    """The zebra's layers stacked as the level shows them: (picture, x, y, z) back to front."""
    start = [TAIL_ROW] + [r for r in MODEL_ROWS if r[4]] + [SCRATCH_ROWS[0]]
    foamed = [TAIL_ROW] + [r for r in MODEL_ROWS if r[4] and "dust" not in r[0]] + SCRATCH_ROWS
    clean = ([TAIL_ROW] + [r for r in MODEL_ROWS if r[4] and "spa/" not in r[0]]
             + [(Z + "spa/bandage/3.png", *BANDAGE_CORNER, 10, True)])
    eating = ([r for r in MODEL_ROWS if r[4] and "spa/" not in r[0] and "laugh" not in r[0]]
              + [(Z + "mouth animation/2.png", 134, 471, 7, True),
                 (Z + "tail animation/4.png", 521, 261, 2, True)])
    blink = ([r for r in MODEL_ROWS if r[4] and "spa/" not in r[0] and "blink" not in r[0]
              and "laugh" not in r[0]]
             + [(Z + "blink animation/3.png", 188, 687, 5, True), (Z + "surprise.png", 134, 471, 6, True)])
    return {
        "zebra": z_sorted(start),
        "zebra foamed": z_sorted(foamed),
        "zebra clean": z_sorted(clean),
        "zebra eating": z_sorted(eating),
        "zebra blinking surprised": z_sorted(blink),
    }

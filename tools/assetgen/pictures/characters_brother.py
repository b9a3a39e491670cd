"""The brother of dress-up level 10: body, eyes, faces, hair and every garment (shirts, trousers,
jackets, shoes, hats, glasses) with their bench icons. Model frame, y up."""
import math

try:
    from .character_parts import *  # noqa: F401,F403
    from . import character_kids as kids
except ImportError:
    from character_parts import *  # noqa: F401,F403
    import character_kids as kids

B = "model/brother/"

FIG = kids.Figure(
    cx=366, head=(366, 702, 100, 108), eyes=[(334, 704, 20, 24), (398, 704, 20, 24)],
    neck=(19, 572), shoulder_y=578, shoulder_half=82, waist_y=440, waist_half=56, hip_y=380,
    legs=[(332, 400, 128), (400, 400, 128)], leg_w=40, foot_y=122,
    arms=[[(290, 556), (262, 470), (254, 392), (252, 364)],
          [(442, 556), (470, 470), (478, 392), (480, 364)]],
    arm_w=34, skin="#f7c89f", skin_shade="#e2a47a", vest="#ffffff", shorts="#5b8fd9",
    nose_y=665, cheek_dx=36, brow="#3b2412")

EYE_BOX = Box(301, 674, 130, 60)
FACE_BOX = Box(311, 588, 110, 66)
HAIR_BOX = Box(267, 680, 200, 190)
COAT_BOX = Box(217, 351, 300, 250)
JACKET_BOX = Box(219, 322, 296, 285)
PANTS_BOX = Box(250, 144, 232, 250)
SHOES_BOX = Box(264, 96, 204, 70)
GLASSES_BOX = Box(281, 593, 170, 160)
HEADWEAR_BOX = Box(213, 326, 306, 620)

BOXES = {
    B + "projection.png": Box(246, 94, 240, 44),
    B + "brother.png": Box(161, 101, 410, 800),
    B + "whites.png": EYE_BOX, B + "pupilla.png": EYE_BOX,
    B + "blink animation/1.png": EYE_BOX, B + "blink animation/2.png": EYE_BOX,
    B + "laugh.png": FACE_BOX, B + "surprise.png": FACE_BOX,
    B + "hair.png": HAIR_BOX,
    B + "4.png": COAT_BOX, B + "04.png": PANTS_BOX, B + "3.png": JACKET_BOX,
}
DRESS = {  # garment folder: (icon folder, box, item count)
    "coat": ("coat", COAT_BOX, 4), "pants": ("pants", PANTS_BOX, 4), "jacket": ("jacket", JACKET_BOX, 4),
    "shoes": ("shoes", SHOES_BOX, 4), "headdress": ("headwear", HEADWEAR_BOX, 4),
    "glasses": ("glasses", GLASSES_BOX, 4),
}
ICON_SIZE = (128, 84)

DRESS_ROWS = [  # (picture, x, y, z, visible at start) as level 10 lays them out
    (B + "projection.png", 246, 94, 0, True),
    (B + "whites.png", 301, 674, 3, True),
    (B + "pupilla.png", 301, 674, 4, True),
    (B + "brother.png", 161, 101, 5, True),
    (B + "laugh.png", 311, 588, 6, True),
    (B + "surprise.png", 311, 588, 6, False),
    (B + "blink animation/1.png", 301, 674, 7, False),
    (B + "blink animation/2.png", 301, 674, 7, False),
    (B + "hair.png", 267, 680, 7, True),
    (B + "dressup/glasses/1.png", 281, 593, 10, False),
    (B + "dressup/shoes/1.png", 264, 96, 11, False),
    (B + "dressup/headdress/1.png", 213, 326, 18, False),
    (B + "4.png", 217, 351, 14, True),
    (B + "04.png", 250, 144, 12, True),
    (B + "3.png", 219, 322, 15, False),
]

TEES = [("#ff5a5a", "#ffe066", "star"), ("#4fb3ff", "#ffffff", "stripes"),
        ("#ffd23f", "#ff7a00", "bolt"), ("#5fd38d", "#ffffff", "buttons")]
PANTS = [("#3f6fd1", "#f5d76e", "stitch", 148), ("#c9a66b", "#a7844c", "pockets", 252),
         ("#e8414f", "#ffffff", "stitch", 148), ("#3aa863", "#c8f5d4", "cuffs", 148)]
JACKETS = [("#5b8fd9", "#f5d76e"), ("#3fbf7f", "#e9fff2"), ("#e8414f", "#ffffff"), ("#8a5cf0", "#ffe066")]
SHOES = [("#ff5a5a", "#ffffff", "sneaker"), ("#4fb3ff", "#ffffff", "sneaker"),
         ("#8b5a2b", "#5a3a1a", "boots"), ("#3aa863", "#ffe066", "strap")]


def _body():
    box = BOXES[B + "brother.png"]
    defs = holes_mask("eyes", box.tuple(), FIG.eyes)
    return layer_picture(box, [group(kids.body(FIG), extra='mask="url(#eyes)"')], defs)


def _hair():
    cx = FIG.cx
    colour, dark = "#5a3418", "#3b2110"
    spikes = [(cx - 90, 700), (cx - 92, 770), (cx - 88, 818), (cx - 76, 850), (cx - 56, 834),
              (cx - 36, 858), (cx - 10, 840), (cx + 14, 860), (cx + 36, 840), (cx + 62, 852),
              (cx + 82, 826), (cx + 94, 790), (cx + 94, 700), (cx + 86, 700), (cx + 80, 760),
              (cx + 40, 770), (cx + 6, 782), (cx - 30, 772), (cx - 70, 778), (cx - 84, 740), (cx - 86, 700)]
    items = [smooth(spikes, colour, INK, OUTLINE_W),
             curve([(cx - 60, 820), (cx - 20, 832), (cx + 20, 826)], "#8a5a34", 6),
             curve([(cx - 40, 790), (cx - 10, 806)], dark, 3.5), curve([(cx + 30, 796), (cx + 56, 810)], dark, 3.5)]
    (lx, ly, _a, lry), (rx_, _b, _c, _d) = FIG.eyes
    by = ly + lry + 14
    items += [curve([(lx - 17, by - 2), (lx, by + 5), (lx + 17, by)], FIG.brow, 6),
              curve([(rx_ - 17, by), (rx_, by + 5), (rx_ + 17, by - 2)], FIG.brow, 6)]
    return layer_picture(HAIR_BOX, items)


def _tee(n):
    colour, trim, kind = TEES[n - 1]
    base_kind = {"star": "plain", "bolt": "plain"}.get(kind, kind)
    defs, items = kids.jacket(FIG, colour, trim, base_kind, 580, 364, sleeve=0.5)
    if kind == "star":
        items.append(star(FIG.cx, 470, 38, trim, INK, 3.5))
    elif kind == "bolt":
        x = FIG.cx
        items.append(poly([(x + 6, 520), (x - 26, 462), (x - 2, 462), (x - 12, 410), (x + 26, 476),
                           (x + 2, 476)], trim, INK, 3.5))
    return defs, items


def _pants(n):
    colour, trim, kind, bottom = PANTS[n - 1]
    return "", kids.trousers(FIG, colour, trim, kind, 384, bottom, leg_w=40)


def _jacket(n):
    colour, trim = JACKETS[n - 1]
    f = FIG
    items = []
    for arm in f.arms:  # long sleeves down to the wrist
        pts = [arm[0], arm[1], (arm[1][0] + (arm[2][0] - arm[1][0]) * 0.86,
                                arm[1][1] + (arm[2][1] - arm[1][1]) * 0.86)]
        items += [curve(pts, INK, f.arm_w + 22), curve(pts, colour, f.arm_w + 14)]
        (ex, ey), (wx, wy) = pts[1], pts[2]
        ang = math.degrees(math.atan2(wy - ey, wx - ex))
        cuff = rect(wx - 9, wy - (f.arm_w + 16) / 2, 18, f.arm_w + 16, 5, trim, INK, 3.5)
        items.append(group([cuff], f"rotate({fmt(ang)} {fmt(wx)} {fmt(wy)})"))
    for side in (-1, 1):  # two front panels, open over the shirt
        cx = f.cx
        panel = [(cx + side * 30, 584), (cx + side * 90, 580), (cx + side * 92, 540), (cx + side * 66, 470),
                 (cx + side * 70, 344), (cx + side * 22, 342), (cx + side * 26, 470)]
        items.append(smooth(panel, colour, INK, OUTLINE_W))
        items.append(rect(cx + side * 46 - 14, 400, 28, 30, 5, trim, INK, 3))
        items.append(path(f"M{cx + side * 30} 584 L{cx + side * 56} 584 L{cx + side * 40} 520 Z", trim, INK, 3.5))
        if n == 4:
            items.append(star(cx + side * 48, 500, 12, trim, INK, 2))
        if n == 3:
            items.append(line([(cx + side * 70, 340), (cx + side * 24, 340)], trim, 8))
    return "", items


def _shoes(n):
    colour, trim, kind = SHOES[n - 1]
    items = []
    for (x, _t, _b), side in zip(FIG.legs, (-1, 1)):
        items += kids.shoe(x + side * 6, 104, side, colour, kind, trim)
    return "", items


def _glasses(n):
    (lx, ly, _a, _b), (rx_, ry_, _c, _d) = FIG.eyes
    items = []
    frame, lens, kind = [("#2e2639", "#ffffff", "round"), ("#ff3b5c", "#ff9ab0", "star"),
                         ("#3b8cff", "#2e2639", "shades"), ("#ffd23f", "#ff7a00", "square")][n - 1]
    op = 0.35 if lens == "#ffffff" else (0.85 if kind == "shades" else 0.6)
    for x in (lx, rx_):
        if kind == "star":
            items.append(star(x, ly, 38, lens, frame, 6, inner=0.55))
        elif kind == "square":
            items.append(rect(x - 30, ly - 24, 60, 48, 12, lens, frame, 7, opacity=None))
        elif kind == "shades":
            items.append(path(f"M{x - 32} {ly + 18} L{x + 32} {ly + 18} C{x + 32} {ly - 30} {x - 32} {ly - 30} "
                              f"{x - 32} {ly + 18} Z", lens, frame, 6))
        else:
            items.append(circle(x, ly, 30, lens, frame, 7))
    out = []
    for it in items:  # see-through lenses
        out.append(it.replace(f'fill="{lens}"', f'fill="{lens}" fill-opacity="{fmt(op)}"', 1))
    out.append(curve([(lx + 26, ly + 8), (FIG.cx, ly + 16), (rx_ - 26, ly + 8)], frame, 7))
    out.append(line([(lx - 30, ly + 8), (lx - 44, ly + 14)], frame, 7))
    out.append(line([(rx_ + 30, ly + 8), (rx_ + 44, ly + 14)], frame, 7))
    for x in (lx, rx_):
        out.append(curve([(x - 14, ly + 14), (x - 4, ly + 20)], "#ffffff", 4, opacity=0.9))
    return "", out


def _headdress(n):
    cx = FIG.cx
    items = []
    if n == 1:  # red cap with the peak to the side
        items.append(path(f"M{cx - 106} 790 C{cx - 106} 900 {cx + 106} 900 {cx + 106} 790 Z", "#ff4d5e", INK, 5))
        items.append(path(f"M{cx - 100} 792 C{cx - 130} 790 {cx - 150} 780 {cx - 124} 766 C{cx - 100} 760 "
                          f"{cx - 60} 770 {cx - 40} 786 Z", "#d9283c", INK, 5))
        items.append(circle(cx, 880, 9, "#ffffff", INK, 3))
        items.append(star(cx + 30, 830, 22, "#ffe066", INK, 3))
    elif n == 2:  # cowboy hat
        items.append(path(f"M{cx - 142} 800 C{cx - 150} 770 {cx - 60} 790 {cx} 790 C{cx + 60} 790 {cx + 150} 770 "
                          f"{cx + 142} 800 C{cx + 132} 830 {cx + 60} 812 {cx} 812 C{cx - 60} 812 {cx - 132} 830 "
                          f"{cx - 142} 800 Z", "#b8783a", INK, 5))
        items.append(path(f"M{cx - 80} 806 C{cx - 90} 870 {cx - 70} 910 {cx - 30} 900 C{cx - 10} 888 {cx + 10} 888 "
                          f"{cx + 30} 900 C{cx + 70} 910 {cx + 90} 870 {cx + 80} 806 Z", "#c98a46", INK, 5))
        items.append(rect(cx - 82, 812, 164, 20, 6, "#6b3f1f", INK, 3.5))
        items.append(star(cx, 822, 12, "#ffe066", INK, 2))
    elif n == 3:  # safari helmet
        items.append(ellipse(cx, 790, 144, 30, "#e9d49b", INK, 5))
        items.append(path(f"M{cx - 112} 796 C{cx - 112} 910 {cx + 112} 910 {cx + 112} 796 Z", "#f2dfa8", INK, 5))
        items.append(rect(cx - 112, 796, 224, 22, 6, "#4fa36b", INK, 3.5))
        items.append(circle(cx, 884, 10, "#e9d49b", INK, 3))
        items.append(curve([(cx - 72, 842), (cx - 52, 862), (cx - 24, 872)], "#ffffff", 6, opacity=0.8))
    else:  # winter hat with a pompom and a matching scarf
        items.append(path(f"M{cx - 108} 786 C{cx - 108} 900 {cx + 108} 900 {cx + 108} 786 Z", "#3b8cff", INK, 5))
        items.append(rect(cx - 112, 770, 224, 36, 14, "#ffffff", INK, 4))
        for k in range(-2, 3):
            items.append(line([(cx + k * 40, 820), (cx + k * 36, 870)], "#2f6fd0", 6))
        items.append(circle(cx, 904, 22, "#ffffff", INK, 4))
        items.append(rect(cx - 96, 548, 192, 42, 20, "#ff5a5a", INK, 4.5))
        items.append(path(f"M{cx + 30} 556 L{cx + 74} 556 L{cx + 80} 420 L{cx + 38} 420 Z", "#ff5a5a", INK, 4.5))
        for y in (440, 470):
            items.append(line([(cx + 40, y), (cx + 78, y)], "#ffffff", 6))
        for x in range(cx - 80, cx + 81, 32):
            items.append(line([(x, 556), (x, 582)], "#ffffff", 5))
    return "", items


GARMENTS = {"coat": _tee, "pants": _pants, "jacket": _jacket, "shoes": _shoes,
            "headdress": _headdress, "glasses": _glasses}


def _shadow():
    return ground_shadow(BOXES[B + "projection.png"], 366, 116, 116, 20)


def pictures():
    out = {
        B + "projection.png": _shadow(),
        B + "brother.png": _body(),
        **eye_pictures(B, EYE_BOX, FIG.eyes, 10, "#5a3a1f", FIG.skin),
        B + "laugh.png": layer_picture(FACE_BOX, kids.face(FIG, "laugh", 628, brows=False)),
        B + "surprise.png": layer_picture(FACE_BOX, kids.face(FIG, "surprise", 628, brows=False)),
        B + "hair.png": _hair(),
    }
    for path_, maker, n in ((B + "4.png", _tee, 1), (B + "04.png", _pants, 1), (B + "3.png", _jacket, 1)):
        defs, items = maker(n)
        out[path_] = layer_picture(BOXES[path_], items, defs)
    for folder, (icons, box, count) in DRESS.items():
        for n in range(1, count + 1):
            defs, items = GARMENTS[folder](n)
            out[B + f"dressup/{folder}/{n}.png"] = layer_picture(box, items, defs)
            if folder == "headdress":  # the icon shows the hat (and scarf), not the empty canvas
                ibox = Box(box.x, 750, box.w, 176)
            else:
                ibox = box
            out[f"LV10/{icons}/{n}.png"] = tile_icon(*ICON_SIZE, items, ibox, defs)
    return out


def stacks():
    """The brother's layers stacked as level 10 shows them: (picture, x, y, z) back to front."""
    start = [r for r in DRESS_ROWS if r[4]]
    dressed = start + [(B + "dressup/glasses/3.png", 281, 593, 10, True),
                       (B + "dressup/shoes/1.png", 264, 96, 11, True),
                       (B + "dressup/headdress/3.png", 213, 326, 18, True),
                       (B + "3.png", 219, 322, 15, True)]
    dressed2 = [r for r in start if r[0] not in (B + "4.png", B + "04.png")] + [
        (B + "dressup/coat/2.png", 217, 351, 14, True), (B + "dressup/pants/2.png", 250, 144, 12, True),
        (B + "dressup/jacket/4.png", 219, 322, 15, True), (B + "dressup/shoes/3.png", 264, 96, 11, True),
        (B + "dressup/headdress/4.png", 213, 326, 18, True), (B + "dressup/glasses/2.png", 281, 593, 10, True)]
    dressed3 = [r for r in start if r[0] not in (B + "4.png", B + "04.png", B + "laugh.png")] + [
        (B + "dressup/coat/3.png", 217, 351, 14, True), (B + "dressup/pants/4.png", 250, 144, 12, True),
        (B + "dressup/shoes/2.png", 264, 96, 11, True), (B + "dressup/headdress/1.png", 213, 326, 18, True),
        (B + "dressup/glasses/1.png", 281, 593, 10, True), (B + "surprise.png", 311, 588, 6, True),
        (B + "blink animation/1.png", 301, 674, 7, True)]
    return {
        "brother": z_sorted(start),
        "brother safari": z_sorted(dressed),
        "brother winter": z_sorted(dressed2),
        "brother cap surprised": z_sorted(dressed3),
    }

"""The lion of care level 9: body, eyes, faces, tail frames, messy mane, the fallen log over it
(whole, notched, split), vines (whole and cut) and the bruise. Model frame, y up."""
import math

try:
    from .character_parts import *  # noqa: F401,F403
except ImportError:
    from character_parts import *  # noqa: F401,F403

L = "model/lion/"
INSECTS = "model/sister/spa/bodyinsect.plist"

FUR = "#f6b740"
FUR_DARK = "#e09a26"
CREAM = "#fff0c9"
MANE = "#d96f2b"
MANE_DARK = "#b4521c"
EYES = [(348, 738, 21, 25), (412, 738, 21, 25)]

EYE_BOX = Box(315, 708, 130, 60)
FACE_BOX = Box(278, 495, 200, 300)
BODY_BOX = Box(145, 82, 470, 840)
STUMP_BOX = Box(163, 325, 450, 340)
TAIL_BOX = Box(472, 0, 210, 180)
VINE_CORNERS = [(248, 441), (248, 372), (248, 262), (241, 163), (375, 91)]
VINE_SIZES = [(270, 64), (270, 64), (270, 64), (270, 64), (130, 60)]
INSECT_CORNERS = [(268, 529), (519, 695), (452, 354), (278, 249)]

BOXES = {
    L + "projection.png": Box(205, 68, 400, 56),
    L + "lion.png": BODY_BOX,
    L + "whites.png": EYE_BOX, L + "pupilla.png": EYE_BOX,
    L + "blink animation/1.png": EYE_BOX, L + "blink animation/2.png": EYE_BOX,
    L + "laugh.png": FACE_BOX, L + "surprise.png": FACE_BOX, L + "do not like.png": FACE_BOX,
    L + "spa/messy mane/1.png": BODY_BOX, L + "spa/messy mane/2.png": BODY_BOX,
    L + "spa/bruise.png": Box(297, 247, 110, 90),
}
for _i in range(1, 4):
    BOXES[L + f"spa/stakes/{_i}.png"] = STUMP_BOX
    BOXES[L + f"tail animation/{_i}.png"] = TAIL_BOX
for _i, ((_x, _y), (_w, _h)) in enumerate(zip(VINE_CORNERS, VINE_SIZES), 1):
    BOXES[L + f"spa/vines/{_i}-1.png"] = Box(_x, _y, _w, _h)
    BOXES[L + f"spa/vines/{_i}-2.png"] = Box(_x, _y, _w, _h)

MODEL_ROWS = [  # (picture, x, y, z, visible at start) as level 9 lays them out
    (L + "projection.png", 205, 68, 0, True),
    (L + "whites.png", 315, 708, 3, True),
    (L + "pupilla.png", 315, 708, 4, True),
    (L + "lion.png", 145, 82, 5, True),
    (L + "laugh.png", 278, 495, 6, True),
    (L + "surprise.png", 278, 495, 6, False),
    (L + "do not like.png", 278, 495, 6, False),
    (L + "blink animation/1.png", 315, 708, 5, False),
    (L + "blink animation/2.png", 315, 708, 5, False),
    (L + "spa/messy mane/1.png", 145, 82, 7, True),
    (L + "spa/stakes/1.png", 163, 325, 20, True),
]
SCRATCH_ROWS = [(L + "spa/bruise.png", 297, 247, 10, True)]
TAIL_ROW = (L + "tail animation/1.png", 472, 0, 2, True)

MANE_C = (380, 680)


def _mane_points(r, n, bump, phase=0.0):
    pts = []
    for i in range(n * 2):
        a = 2 * math.pi * i / (n * 2) + phase
        rr = r + (bump if i % 2 == 0 else -bump * 0.2)
        pts.append((MANE_C[0] + rr * math.cos(a), MANE_C[1] + rr * 0.98 * math.sin(a)))
    return pts


def _body():
    defs = holes_mask("eyes", BODY_BOX.tuple(), EYES)
    items = []
    # Haunches and trunk.
    for x in (250, 510):
        items.append(ellipse(x, 190, 92, 86, FUR, INK, OUTLINE_W))
    items.append(ellipse(380, 300, 142, 196, FUR, INK, OUTLINE_W))
    items.append(ellipse(380, 330, 82, 132, CREAM))
    # Front legs and paws.
    for x in (338, 424):
        items.append(rect(x - 30, 110, 60, 230, 28, FUR, INK, OUTLINE_W))
        items.append(ellipse(x, 115, 42, 26, FUR, INK, OUTLINE_W))
        for dx in (-12, 12):
            items.append(line([(x + dx, 101), (x + dx, 115)], INK, 3.5))
    for x, side in ((204, -1), (556, 1)):  # hind paws
        items.append(ellipse(x, 112, 44, 24, FUR, INK, OUTLINE_W))
        items.append(line([(x + side * 4, 100), (x + side * 4, 112)], INK, 3.5))
    # Mane, ears and face.
    items.append(smooth(_mane_points(208, 14, 18), MANE, INK, OUTLINE_W))
    items.append(smooth(_mane_points(170, 12, 12, 0.2), MANE_DARK))
    items.append(smooth(_mane_points(150, 12, 10, 0.1), MANE))
    for x in (290, 470):
        items.append(circle(x, 790, 32, FUR, INK, OUTLINE_W))
        items.append(circle(x, 790, 17, "#f58f8f"))
    items.append(ellipse(380, 680, 120, 114, FUR, INK, OUTLINE_W))
    items.append(ellipse(380, 752, 60, 26, "#ffd27a"))
    # Muzzle and nose.
    for x in (354, 406):
        items.append(ellipse(x, 622, 42, 34, CREAM, INK, 4))
        for dy, dx in ((6, -14), (-6, -8), (2, 8)):
            items.append(circle(x + dx * (1 if x > 380 else -1), 622 + dy, 3.2, "#c48a4a"))
    items.append(ellipse(380, 596, 26, 14, CREAM))
    items.append(path("M356 664 L404 664 C404 648 390 636 380 636 C370 636 356 648 356 664 Z", "#8a3f2e", INK, 4))
    items.append(ellipse(372, 657, 8, 4, "#c4705e"))
    return layer_picture(BODY_BOX, [group(items, extra='mask="url(#eyes)"')], defs)


def _tail(frame):
    angle = {1: 0, 2: 8, 3: 16}[frame]
    pts = [(548, 112), (590, 70), (632, 56), (650, 86)]
    items = [curve(pts, INK, 22), curve(pts, FUR, 13)]
    tuft = smooth([(640, 84), (664, 92), (672, 122), (652, 146), (630, 130), (628, 100)], MANE, INK, 4)
    items.append(tuft)
    return layer_picture(TAIL_BOX, [rotated(items, angle, 548, 112)])


def _brows(kind):
    (lx, ly, _a, _b), (rx_, _c, _d, _e) = EYES
    y = ly + 38
    if kind == "laugh":
        return [curve([(lx - 18, y - 2), (lx, y + 6), (lx + 18, y)], "#8a4a1a", 7),
                curve([(rx_ - 18, y), (rx_, y + 6), (rx_ + 18, y - 2)], "#8a4a1a", 7)]
    if kind == "surprise":
        return [curve([(lx - 18, y + 6), (lx, y + 14), (lx + 18, y + 8)], "#8a4a1a", 7),
                curve([(rx_ - 18, y + 8), (rx_, y + 14), (rx_ + 18, y + 6)], "#8a4a1a", 7)]
    return [curve([(lx - 18, y + 8), (lx, y + 4), (lx + 18, y - 6)], "#8a4a1a", 7),
            curve([(rx_ - 18, y - 6), (rx_, y + 4), (rx_ + 18, y + 8)], "#8a4a1a", 7)]


def _face(kind):
    items = _brows(kind)
    items += [line([(380, 636), (380, 616)], INK, 4)]
    if kind == "laugh":
        items += [path("M342 614 C346 566 414 566 418 614 C400 606 360 606 342 614 Z", MOUTH, INK, 4.5),
                  path("M360 586 C370 576 390 576 400 586 C390 594 370 594 360 586 Z", TONGUE),
                  path("M352 610 L358 596 L364 609 Z", WHITE), path("M396 609 L402 596 L408 610 Z", WHITE)]
    elif kind == "surprise":
        items += [ellipse(380, 592, 17, 20, MOUTH, INK, 4.5), ellipse(380, 582, 10, 6, TONGUE)]
    else:
        items += [curve([(348, 598), (364, 608), (380, 600), (396, 608), (412, 598)], INK, 5.5),
                  path("M384 602 C386 584 404 584 402 602 Z", TONGUE, INK, 3.5)]
    return layer_picture(FACE_BOX, items)


def _messy(stage):
    rng = seeded(f"lion mane {stage}")
    items = []
    n = 16 if stage == 1 else 9
    for i in range(n):
        a = 2 * math.pi * (i + rng.uniform(-0.3, 0.3)) / n + 0.15
        r0 = 196
        length = rng.uniform(34, 56) * (1 if stage == 1 else 0.6)
        x0, y0 = MANE_C[0] + r0 * math.cos(a), MANE_C[1] + r0 * math.sin(a)
        tip = (MANE_C[0] + (r0 + length) * math.cos(a + rng.uniform(-0.25, 0.25)),
               MANE_C[1] + (r0 + length) * math.sin(a + rng.uniform(-0.25, 0.25)))
        w = rng.uniform(16, 24)
        px, py = -math.sin(a) * w, math.cos(a) * w
        tip = (min(max(tip[0], 152), 608), min(tip[1], 912))
        bend = rng.uniform(-0.5, 0.5)
        items.append(path(f"M{fmt(x0 - px)} {fmt(y0 - py)} Q{fmt((x0 + tip[0]) / 2 - px * (0.7 - bend))} "
                          f"{fmt((y0 + tip[1]) / 2 - py * (0.7 - bend))} {fmt(tip[0])} {fmt(tip[1])} "
                          f"Q{fmt((x0 + tip[0]) / 2 + px * (0.7 + bend))} {fmt((y0 + tip[1]) / 2 + py * (0.7 + bend))} "
                          f"{fmt(x0 + px)} {fmt(y0 + py)} Z", MANE, INK, 4))
        items.append(line([(x0 - px * 0.6, y0 - py * 0.6), (x0 + px * 0.6, y0 + py * 0.6)], MANE, 7))
    # Tangles on the mane itself, outside the face.
    for i in range(10 if stage == 1 else 5):
        a = 2 * math.pi * i / (10 if stage == 1 else 5) + 0.4
        r = 172
        x, y = MANE_C[0] + r * math.cos(a), MANE_C[1] + r * math.sin(a)
        items.append(path(f"M{fmt(x - 14)} {fmt(y)} C{fmt(x - 14)} {fmt(y + 18)} {fmt(x + 12)} {fmt(y + 18)} "
                          f"{fmt(x + 10)} {fmt(y + 2)} C{fmt(x + 8)} {fmt(y - 10)} {fmt(x - 6)} {fmt(y - 10)} "
                          f"{fmt(x - 4)} {fmt(y + 2)}", None, MANE_DARK, 5))
    if stage == 1:
        for x, y in ((230, 820), (520, 600), (250, 560)):
            items.append(ellipse(x, y, 14, 7, "#59b24a", INK, 2.5, rot=30))
    return layer_picture(BODY_BOX, items)


LOG_A, LOG_B, LOG_W = (206, 396), (574, 584), 104


def _log_piece(a, b, w, end_face=True, broken_end=None):
    """A log from a to b, w thick; a broken end gets splinters instead of a round cut."""
    ang = math.atan2(b[1] - a[1], b[0] - a[0])
    nx, ny = -math.sin(ang) * w / 2, math.cos(ang) * w / 2
    pts = [(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)]
    items = [poly(pts, "#9a6235", INK, OUTLINE_W)]
    for k in (0.25, 0.5, 0.75):  # bark lines
        p0 = (a[0] + (b[0] - a[0]) * (k - 0.08) + nx * 0.4, a[1] + (b[1] - a[1]) * (k - 0.08) + ny * 0.4)
        p1 = (a[0] + (b[0] - a[0]) * (k + 0.08) + nx * 0.4, a[1] + (b[1] - a[1]) * (k + 0.08) + ny * 0.4)
        items.append(line([p0, p1], "#6f4220", 5))
        q0 = (p0[0] - nx * 0.9, p0[1] - ny * 0.9)
        q1 = (p1[0] - nx * 0.9 + 20 * math.cos(ang), p1[1] - ny * 0.9 + 20 * math.sin(ang))
        items.append(line([q0, q1], "#6f4220", 5))
    deg = math.degrees(ang)
    if end_face:
        items.append(ellipse(b[0], b[1], w * 0.2, w / 2, "#e8c48a", INK, OUTLINE_W, rot=deg))
        items.append(ellipse(b[0], b[1], w * 0.12, w * 0.3, None, "#b98a4a", 3, rot=deg))
        items.append(ellipse(a[0], a[1], w * 0.2, w / 2, "#7a4a26", INK, OUTLINE_W, rot=deg))
    if broken_end is not None:
        e = a if broken_end == "a" else b
        sgn = 1 if broken_end == "a" else -1
        jag = []
        for k in range(7):
            t = -1 + 2 * k / 6
            depth = (18 if k % 2 else -6) * sgn
            jag.append((e[0] + nx * t - depth * math.cos(ang), e[1] + ny * t - depth * math.sin(ang)))
        items.append(poly(jag + [(e[0] - nx - 20 * sgn * math.cos(ang), e[1] - ny - 20 * sgn * math.sin(ang)),
                                 (e[0] + nx - 20 * sgn * math.cos(ang), e[1] + ny - 20 * sgn * math.sin(ang))][::-1],
                          "#e8c48a", INK, 3.5))
    return items


def _stump(stage):
    items = []
    if stage < 3:
        items += _log_piece(LOG_A, LOG_B, LOG_W)
        # A side branch with leaves.
        items.append(line([(300, 480), (280, 560)], "#6f4220", 16))
        items.append(line([(300, 480), (280, 560)], "#9a6235", 9))
        for x, y, r in ((272, 574, 20), (298, 590, 16), (256, 556, 14)):
            items.append(ellipse(x, y, r, r * 0.55, "#59b24a", INK, 3, rot=35))
        if stage == 2:  # a deep notch from the axe
            mx, my = (LOG_A[0] + LOG_B[0]) / 2, (LOG_A[1] + LOG_B[1]) / 2
            a = math.atan2(LOG_B[1] - LOG_A[1], LOG_B[0] - LOG_A[0])
            tx, ty, nx, ny = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
            top = LOG_W / 2 + 2
            items.append(poly([(mx + nx * top - tx * 26, my + ny * top - ty * 26),
                               (mx + nx * top + tx * 26, my + ny * top + ty * 26),
                               (mx + nx * 6, my + ny * 6)], "#f1d39c", INK, 4))
            items.append(line([(mx + nx * (top - 6) - tx * 10, my + ny * (top - 6) - ty * 10),
                               (mx + nx * 14, my + ny * 14)], "#c99a5c", 4))
            for dx, dy, rot in ((-120, -90, 20), (120, -60, -30), (60, -110, 60)):
                items.append(rect(mx + dx, my + dy, 22, 10, 3, "#e8c48a", INK, 2.5, rot=rot))
    else:  # split in two, the halves falling apart
        mx, my = (LOG_A[0] + LOG_B[0]) / 2, (LOG_A[1] + LOG_B[1]) / 2
        left = _log_piece((LOG_A[0] + 16, LOG_A[1] + 10), (mx - 20, my - 26), LOG_W, end_face=False,
                          broken_end="b")
        right = _log_piece((mx + 20, my - 10), (LOG_B[0] - 8, LOG_B[1] - 40), LOG_W, end_face=True,
                           broken_end="a")
        items += [rotated(left, -6, LOG_A[0] + 16, LOG_A[1] + 10), rotated(right, 10, LOG_B[0], LOG_B[1] - 40)]
        for dx, dy, rot in ((-30, -100, 20), (40, -120, -30), (100, -80, 60), (-100, -70, 10)):
            items.append(rect(mx + dx, my + dy, 24, 10, 3, "#e8c48a", INK, 2.5, rot=rot))
    return layer_picture(STUMP_BOX, items)


def _vine(n, cut):
    box = BOXES[L + f"spa/vines/{n}-{1 + cut}.png"]
    x0, y0, w, h = box.tuple()
    cy = y0 + h / 2
    rng = seeded(f"vine {n}")
    wave = [(x0 + 10 + k * (w - 20) / 8, cy + (6 if k % 2 else -6)) for k in range(9)]
    leaves = [(wave[k][0], wave[k][1], rng.choice((-1, 1))) for k in (1, 3, 5, 7)]
    items = []
    if not cut:
        items += [curve(wave, "#2f7a2a", 15), curve(wave, "#5cc45a", 8)]
    else:
        half = len(wave) // 2
        left = [(x, y - (i / half) ** 2 * 16) for i, (x, y) in enumerate(wave[:half])]
        right = [(x, y - ((len(wave) - 1 - i - half) / half) ** 2 * 16) for i, (x, y) in
                 enumerate(wave[half + 1:], start=half + 1)]
        right = [(x, y - (((i + 1) / len(wave[half + 1:])) ** 2) * 0) for i, (x, y) in enumerate(right)]
        for part in (left, [(wave[half + 1][0] + 2, wave[half + 1][1] - 16)] + right[1:]):
            if len(part) >= 2:
                items += [curve(part, "#2f7a2a", 15), curve(part, "#5cc45a", 8)]
        items.append(circle(left[-1][0], left[-1][1], 5, "#b6f0a0", INK, 2))
        items.append(circle(wave[half + 1][0] + 2, wave[half + 1][1] - 16, 5, "#b6f0a0", INK, 2))
    for x, y, side in leaves:
        if cut and abs(x - (x0 + w / 2)) < w * 0.12:
            continue
        items.append(ellipse(x, y + side * 11, 12, 6, "#7ad65e", INK, 2.5, rot=side * 35))
    return layer_picture(box, items)


def _bruise():
    return layer_picture(BOXES[L + "spa/bruise.png"], bruise(seeded("lion bruise"), 352, 292, 42, 34))


def _shadow():
    return ground_shadow(BOXES[L + "projection.png"], 388, 96, 196, 26)


def pictures():
    out = {
        L + "projection.png": _shadow(),
        L + "lion.png": _body(),
        **eye_pictures(L, EYE_BOX, EYES, 11, "#c7821c", FUR),
        L + "laugh.png": _face("laugh"),
        L + "surprise.png": _face("surprise"),
        L + "do not like.png": _face("hate"),
        L + "spa/messy mane/1.png": _messy(1),
        L + "spa/messy mane/2.png": _messy(2),
        L + "spa/bruise.png": _bruise(),
    }
    for i in range(1, 4):
        out[L + f"spa/stakes/{i}.png"] = _stump(i)
        out[L + f"tail animation/{i}.png"] = _tail(i)
    for i in range(1, 6):
        out[L + f"spa/vines/{i}-1.png"] = _vine(i, False)
        out[L + f"spa/vines/{i}-2.png"] = _vine(i, True)
    return out


def stacks():
    """The lion's layers stacked as level 9 shows them: (picture, x, y, z) back to front."""
    visible = [TAIL_ROW] + [r for r in MODEL_ROWS if r[4]]
    vines = [(L + f"spa/vines/{i}-1.png", x, y, 16, True) for i, (x, y) in enumerate(VINE_CORNERS, 1)]
    bugs = [(f"{INSECTS}:insect{k}-{1 + k % 2}.png", x, y, 15, True) for k, (x, y) in enumerate(INSECT_CORNERS, 1)]
    start = visible + SCRATCH_ROWS + vines + bugs
    chopped = ([r for r in visible if "stakes" not in r[0]] + SCRATCH_ROWS + bugs
               + [(L + "spa/stakes/2.png", 163, 325, 20, True)]
               + [(L + f"spa/vines/{i}-2.png", x, y, 16, True) for i, (x, y) in enumerate(VINE_CORNERS, 1)])
    clean = [r for r in visible if "stakes" not in r[0] and "messy" not in r[0]]
    split = clean + [(L + "spa/messy mane/2.png", 145, 82, 7, True), (L + "spa/stakes/3.png", 163, 325, 20, True),
                     (L + "tail animation/3.png", 472, 0, 2, True)]
    blink = [r for r in clean if "laugh" not in r[0]] + [
        (L + "blink animation/2.png", 315, 708, 5, True), (L + "do not like.png", 278, 495, 6, True)]
    return {
        "lion": z_sorted(start),
        "lion notched": z_sorted(chopped),
        "lion log split": z_sorted(split),
        "lion clean": z_sorted(clean),
        "lion blinking": z_sorted(blink),
    }

"""Body and clothes of the two children (sister and brother), drawn from one figure description
so that every garment fits the body it is made for. Model frame, y up."""
import math

try:
    from .character_parts import *  # noqa: F401,F403
    from . import character_parts as cp
except ImportError:
    from character_parts import *  # noqa: F401,F403
    import character_parts as cp


class Figure:
    """Where a child's body parts are, in the child's model frame."""

    def __init__(self, **kw):
        self.__dict__.update(kw)

    # cx: centre line; head: (cx, cy, rx, ry); eyes: [(cx, cy, rx, ry)] eye holes;
    # neck: (half width, bottom y); shoulder_y, shoulder_half, waist_y, waist_half, hip_y;
    # legs: [(x, top, bottom)], leg_w; foot_y; arms: [[shoulder, elbow, wrist, hand]], arm_w;
    # skin, skin_shade, vest, shorts.


def _limb(points, width, colour, outline=True):
    out = []
    if outline:
        out.append(curve(points, INK, width + 2 * 4))
    out.append(curve(points, colour, width))
    return out


def torso_outline(f, top=None, bottom=None, flare=0):
    """Outline points of the trunk from the shoulders to bottom (default the hips)."""
    top = f.shoulder_y if top is None else top
    bottom = f.hip_y if bottom is None else bottom
    sh, wa = f.shoulder_half, f.waist_half
    left = [(f.cx - sh + 6, top), (f.cx - sh, top - 22), (f.cx - wa - 4, (top + f.waist_y) / 2),
            (f.cx - wa, f.waist_y), (f.cx - wa - 4 - flare, bottom)]
    right = mirror(left, f.cx)
    return left + right


def body(f):
    """The whole child without clothes: skin, a plain vest and shorts; eye holes cut out."""
    items = []
    # Legs and bare feet.
    for x, top, bottom in f.legs:
        items += _limb([(x, top), (x, (top + bottom) / 2), (x, bottom)], f.leg_w, f.skin)
        side = -1 if x < f.cx else 1
        items.append(ellipse(x + side * 6, f.foot_y, 24, 14, f.skin, INK, 4))
    # Arms (behind the trunk at the shoulder).
    for arm in f.arms:
        items += _limb(arm[:3], f.arm_w, f.skin)
        hx, hy = arm[3]
        items.append(circle(hx, hy, f.arm_w * 0.62, f.skin, INK, 4))
    # Trunk: vest and shorts.
    items.append(smooth(torso_outline(f), f.vest, INK, OUTLINE_W))
    sh_top = f.hip_y + 40
    items.append(smooth([(f.cx - f.waist_half - 4, sh_top), (f.cx - f.waist_half - 8, f.hip_y - 34),
                         (f.cx - 4, f.hip_y - 30), (f.cx + 4, f.hip_y - 30),
                         (f.cx + f.waist_half + 8, f.hip_y - 34), (f.cx + f.waist_half + 4, sh_top)],
                        f.shorts, INK, 4))
    # Neck and head.
    nw, ny = f.neck
    hx, hy, hrx, hry = f.head
    items.append(rect(f.cx - nw, ny - 20, 2 * nw, hy - ny, nw * 0.6, f.skin, INK, 4))
    items.append(ellipse(f.cx, ny - 4, nw + 6, 8, f.skin_shade))
    for side in (-1, 1):
        items.append(ellipse(hx + side * (hrx - 2), hy - 6, 16, 24, f.skin, INK, 4))
        items.append(ellipse(hx + side * (hrx - 2), hy - 6, 7, 12, f.skin_shade))
    items.append(ellipse(hx, hy, hrx, hry, f.skin, INK, OUTLINE_W))
    # Nose.
    items.append(curve([(hx - 6, f.nose_y + 4), (hx, f.nose_y - 3), (hx + 6, f.nose_y + 4)], f.skin_shade, 5))
    return items


def face(f, kind, mouth_y, brows=True):
    """Mouth, cheeks and (when brows) eyebrows of one expression (laugh, surprise, hate)."""
    cx = f.cx
    items = [ellipse(cx - f.cheek_dx, mouth_y + 14, 17, 10, CHEEK, opacity=0.85),
             ellipse(cx + f.cheek_dx, mouth_y + 14, 17, 10, CHEEK, opacity=0.85)]
    (lx, ly, lrx, lry), (rx_, ry_, _a, _b) = f.eyes
    by = ly + lry + 16
    if kind == "laugh":
        items.append(path(f"M{cx - 30} {mouth_y + 8} C{cx - 26} {mouth_y - 30} {cx + 26} {mouth_y - 30} "
                          f"{cx + 30} {mouth_y + 8} C{cx + 10} {mouth_y + 2} {cx - 10} {mouth_y + 2} "
                          f"{cx - 30} {mouth_y + 8} Z", MOUTH, INK, 4.5))
        items.append(path(f"M{cx - 14} {mouth_y - 14} C{cx - 6} {mouth_y - 22} {cx + 6} {mouth_y - 22} "
                          f"{cx + 14} {mouth_y - 14} C{cx + 6} {mouth_y - 8} {cx - 6} {mouth_y - 8} Z", TONGUE))
        items.append(rect(cx - 16, mouth_y - 1, 32, 7, 3, WHITE))
        items += [curve([(lx - 18, by - 2), (lx, by + 6), (lx + 18, by)], f.brow, 6),
                  curve([(rx_ - 18, by), (rx_, by + 6), (rx_ + 18, by - 2)], f.brow, 6)]
    elif kind == "surprise":
        items.append(ellipse(cx, mouth_y - 6, 13, 17, MOUTH, INK, 4.5))
        items.append(ellipse(cx, mouth_y - 14, 8, 5, TONGUE))
        items += [curve([(lx - 18, by + 8), (lx, by + 16), (lx + 18, by + 10)], f.brow, 6),
                  curve([(rx_ - 18, by + 10), (rx_, by + 16), (rx_ + 18, by + 8)], f.brow, 6)]
    elif kind == "hate":
        items.append(curve([(cx - 26, mouth_y - 10), (cx - 12, mouth_y - 2), (cx, mouth_y - 8),
                            (cx + 12, mouth_y - 2), (cx + 26, mouth_y - 10)], INK, 5.5))
        items.append(path(f"M{cx + 4} {mouth_y - 7} C{cx + 6} {mouth_y - 24} {cx + 22} {mouth_y - 24} "
                          f"{cx + 20} {mouth_y - 6} Z", TONGUE, INK, 3.5))
        items += [curve([(lx - 18, by - 2), (lx, by + 2), (lx + 18, by + 10)], f.brow, 6),
                  curve([(rx_ - 18, by + 10), (rx_, by + 2), (rx_ + 18, by - 2)], f.brow, 6)]
    if not brows:
        items = [i for i in items if f'stroke="{f.brow}"' not in i]
    return items


# --- Garments ----------------------------------------------------------------------------------

def _sleeve(arm, length, width, colour, trim=None):
    (sx, sy), (ex, ey) = arm[0], arm[1]
    k = length
    end = (sx + (ex - sx) * k, sy + (ey - sy) * k)
    items = [curve([arm[0], end], INK, width + 8), curve([arm[0], end], colour, width)]
    if trim:
        dx, dy = ex - sx, ey - sy
        n = math.hypot(dx, dy)
        px, py = -dy / n * width / 2, dx / n * width / 2
        items.append(line([(end[0] + px, end[1] + py), (end[0] - px, end[1] - py)], trim, 8))
    return items


def jacket(f, colour, trim, kind, top_y, bottom_y, sleeve=0.55):
    """A top over the trunk with sleeves: kind 'open' (jacket), 'zip', 'buttons', 'stripes', 'tee'."""
    items = []
    for arm in f.arms:
        items += _sleeve(arm, sleeve, f.arm_w + 12, colour, trim)
    outline = torso_outline(f, top_y, bottom_y, flare=6)
    items.append(smooth(outline, colour, INK, OUTLINE_W))
    uid = "cl" + "".join(c for c in colour + kind + str(int(top_y)) if c.isalnum())
    clip_defs = cp.clip(uid, [smooth(outline)])
    deco = []
    if kind == "stripes":
        for y in range(int(bottom_y) + 18, int(top_y), 34):
            deco.append(line([(f.cx - 150, y), (f.cx + 150, y)], trim, 13))
    elif kind == "zip":
        deco.append(line([(f.cx, bottom_y), (f.cx, top_y - 20)], trim, 6))
        deco.append(rect(f.cx - 6, top_y - 56, 12, 20, 3, "#d8d8e0", INK, 2))
    elif kind == "buttons":
        for y in range(int(bottom_y) + 30, int(top_y) - 30, 40):
            deco.append(circle(f.cx, y, 7, trim, INK, 2.5))
    elif kind == "open":
        deco.append(smooth([(f.cx - 24, top_y - 10), (f.cx + 24, top_y - 10), (f.cx + 16, bottom_y - 10),
                            (f.cx - 16, bottom_y - 10)], trim, INK, 3.5))
    elif kind == "dots":
        for y in range(int(bottom_y) + 20, int(top_y), 36):
            for x in range(int(f.cx - 120), int(f.cx + 121), 36):
                deco.append(circle(x + (18 if (y // 36) % 2 else 0), y, 7, trim))
    elif kind == "hearts":
        for y in range(int(bottom_y) + 26, int(top_y) - 10, 46):
            for x in range(int(f.cx - 100), int(f.cx + 101), 50):
                deco.append(heart(x + (25 if (y // 46) % 2 else 0), y, 8, trim))
    items.append(group(deco, extra=f'clip-path="url(#{uid})"'))
    items.append(smooth(outline, None, INK, OUTLINE_W))
    # Collar.
    nw, ny = f.neck
    items.append(path(f"M{f.cx - nw - 16} {top_y - 4} L{f.cx} {top_y - 34} L{f.cx + nw + 16} {top_y - 4} "
                      f"L{f.cx + nw + 4} {top_y + 8} L{f.cx} {top_y - 14} L{f.cx - nw - 4} {top_y + 8} Z",
                      trim, INK, 3.5))
    return clip_defs, items


def trousers(f, colour, trim, kind, top_y, bottom_y, leg_w=None):
    """Trousers from the waist (top_y) down to bottom_y; kind 'plain', 'dots', 'stars', 'cuffs',
    'shorts'."""
    lw = (leg_w or f.leg_w) + 16
    items = []
    for x, _top, _bottom in f.legs:  # legs with square hems, kept inside the layer
        items.append(rect(x - lw / 2, bottom_y, lw, top_y - 20 - bottom_y, 9, colour, INK, 4))
    hx = f.waist_half + 4
    items.append(path(f"M{fmt(f.cx - hx)} {fmt(top_y)} L{fmt(f.cx - hx - 2)} {fmt(top_y - 50)} "
                      f"Q{fmt(f.cx)} {fmt(top_y - 90)} {fmt(f.cx + hx + 2)} {fmt(top_y - 50)} "
                      f"L{fmt(f.cx + hx)} {fmt(top_y)} Z", colour, INK, 4))
    items.append(rect(f.cx - hx, top_y - 14, 2 * hx, 16, 6, trim, INK, 3.5))
    items.append(line([(f.cx, top_y - 52), (f.cx, bottom_y + 4)], INK, 4))
    for x, _t, _b in f.legs:
        if kind == "dots":
            for y in range(int(bottom_y) + 20, int(top_y) - 40, 38):
                items.append(circle(x - 6 + (12 if (y // 38) % 2 else 0), y, 6, trim))
        elif kind == "stars":
            for y in range(int(bottom_y) + 30, int(top_y) - 40, 60):
                items.append(star(x, y, 11, trim))
        elif kind == "cuffs":
            items.append(rect(x - lw / 2, bottom_y + 2, lw, 20, 6, trim, INK, 3.5))
        elif kind == "pockets":
            items.append(rect(x - lw / 2 + 4, (top_y + bottom_y) / 2 - 10, lw - 8, 28, 5, trim, INK, 3))
        elif kind == "stitch":
            items.append(line([(x + lw / 2 - 8, bottom_y + 6), (x + lw / 2 - 8, top_y - 40)], trim, 3))
    return items


def shoe(x, y, side, colour, kind, trim):
    """One shoe with its toe pointing outwards (side -1 left, 1 right), sole at y."""
    items = []
    if kind == "boots":
        items.append(rect(x - 22, y, 44, 54, 12, colour, INK, 4))
        items.append(rect(x - 22, y + 40, 44, 12, 5, trim, INK, 3))
    items.append(smooth([(x - 26 + side * 6, y), (x - 28 + side * 4, y + 24), (x, y + 34),
                         (x + 28 + side * 4, y + 24), (x + 26 + side * 8, y)], colour, INK, 4))
    items.append(rect(x - 28 + side * 6, y - 4, 58, 10, 5, trim, INK, 3))
    if kind == "strap":
        items.append(line([(x - 22, y + 22), (x + 22, y + 22)], trim, 7))
        items.append(circle(x + side * 14, y + 22, 5, "#ffe066", INK, 2))
    elif kind == "sneaker":
        for k in range(3):
            items.append(line([(x - 10 + k * 7, y + 14), (x - 2 + k * 7, y + 26)], WHITE, 3.5))
        items.append(circle(x + side * 14, y + 12, 6, WHITE))
    elif kind == "flower":
        items += flower(x, y + 24, 10, trim)
    return items


def flower(cx, cy, r, colour, centre="#ffe066"):
    items = []
    for k in range(5):
        a = math.radians(90 + 72 * k)
        items.append(circle(cx + r * 0.9 * math.cos(a), cy + r * 0.9 * math.sin(a), r * 0.62, colour,
                            INK, 2))
    items.append(circle(cx, cy, r * 0.5, centre, INK, 2))
    return items


def bracelet(wrist, toward, colour, kind, trim):
    """A band across the arm at the wrist; toward is the elbow (sets the band's direction)."""
    (wx, wy), (ex, ey) = wrist, toward
    ang = math.degrees(math.atan2(ey - wy, ex - wx))
    items = []
    if kind == "beads":
        for k in range(-2, 3):
            items.append(circle(k * 9, 0, 7, [colour, trim][k % 2], INK, 2))
    elif kind == "watch":
        items.append(rect(-24, -6, 48, 12, 5, colour, INK, 3))
        items.append(circle(0, 0, 11, "#ffffff", INK, 3))
        items.append(line([(0, 0), (0, 6)], INK, 2))
        items.append(line([(0, 0), (4, 0)], INK, 2))
    elif kind == "flowers":
        items.append(rect(-24, -5, 48, 10, 5, "#7bd36b", INK, 2.5))
        items += flower(0, 0, 10, colour)
    elif kind == "stars":
        items.append(rect(-24, -4, 48, 8, 4, trim, INK, 2.5))
        items.append(star(0, -4, 12, colour, INK, 2))
    else:  # bangle
        items.append(rect(-25, -7, 50, 14, 7, colour, INK, 3))
        items.append(rect(-25, -1, 50, 3, 1.5, trim))
    return group(items, f"translate({fmt(wx)} {fmt(wy)}) rotate({fmt(ang + 90)})")


def pictures():
    """Drawing helpers only; characters_sister.py and characters_brother.py make the pictures."""
    return {}

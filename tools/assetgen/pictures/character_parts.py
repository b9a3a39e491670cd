"""Drawing kit shared by the character modules (characters_*.py).

Every layer of a character is drawn in the character's model frame: game points, y up, origin at
the lower left of the model layer. A layer is a box (lower-left corner x, y and a size w x h) cut
out of that frame, so layers placed at their corners line up by construction. `layer_picture`
wraps model-frame SVG elements into a picture of the box, flipping y for SVG.
"""
import math
import random

try:
    from model import AtlasFrame, Picture
except ImportError:  # imported as part of a package
    from ..model import AtlasFrame, Picture

from svg import PALETTE, fmt  # noqa: E402,F401 (fmt is part of this kit)

# Palette: bright, friendly, high contrast; outlines in the game's one outline colour.
INK = PALETTE["outline"]  # outlines, pupils, stripes
WHITE = "#ffffff"
EYE_WHITE = "#fdfdfb"
SHINE = "#ffffff"
MOUTH = "#7a2436"        # inside of an open mouth
TONGUE = "#ff7b8e"
CHEEK = "#ff9aa8"
MUD = "#7a5230"
MUD_DARK = "#5b3a1f"
MUD_LIGHT = "#9b6b3f"
FOAM = "#ffffff"
FOAM_SHADE = "#d9f1ff"
SKIN = "#ffd3b0"
SKIN_SHADE = "#f2b48e"
BRUISE = "#7b4fb5"
BRUISE_DARK = "#563089"
SHADOW = "#1d2a12"

OUTLINE_W = 5


def _attrs(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    parts = []
    parts.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke:
        parts.append(f'stroke="{stroke}" stroke-width="{fmt(sw if sw is not None else OUTLINE_W)}" '
                     'stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        parts.append(f'opacity="{fmt(opacity)}"')
    if extra:
        parts.append(extra)
    return " ".join(parts)


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, opacity=None, rot=0, extra=""):
    t = f' transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})"' if rot else ""
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{t} '
            f'{_attrs(fill, stroke, sw, opacity, extra)}/>')


def circle(cx, cy, r, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {_attrs(fill, stroke, sw, opacity, extra)}/>'


def rect(x, y, w, h, r=0, fill=None, stroke=None, sw=None, opacity=None, rot=0, extra=""):
    """A rectangle with lower-left corner (x, y) in the model frame, corners rounded by r."""
    t = f' transform="rotate({fmt(rot)} {fmt(x + w / 2)} {fmt(y + h / 2)})"' if rot else ""
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}"{t} '
            f'{_attrs(fill, stroke, sw, opacity, extra)}/>')


def path(d, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return f'<path d="{d}" {_attrs(fill, stroke, sw, opacity, extra)}/>'


def group(items, transform=None, extra=""):
    t = f' transform="{transform}"' if transform else ""
    e = f" {extra}" if extra else ""
    return f"<g{t}{e}>" + "".join(items) + "</g>"


def rotated(items, deg, cx, cy):
    """Items turned by deg degrees about (cx, cy); positive turns counter-clockwise (y up)."""
    return group(items, f"rotate({fmt(deg)} {fmt(cx)} {fmt(cy)})")


def line(points, stroke=INK, sw=OUTLINE_W, opacity=None):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    return path(d, None, stroke, sw, opacity)


def poly(points, fill=None, stroke=None, sw=None, opacity=None):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points) + " Z"
    return path(d, fill, stroke, sw, opacity)


def smooth_d(points, closed=True, tension=1.0):
    """SVG path data of a Catmull-Rom spline through the points."""
    n = len(points)
    pts = list(points)
    d = [f"M{fmt(pts[0][0])} {fmt(pts[0][1])}"]
    segments = n if closed else n - 1
    for i in range(segments):
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i % n]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(p2[0])} {fmt(p2[1])}")
    if closed:
        d.append("Z")
    return " ".join(d)


def smooth(points, fill=None, stroke=None, sw=None, opacity=None, closed=True, extra=""):
    return path(smooth_d(points, closed), fill, stroke, sw, opacity, extra)


def curve(points, stroke=INK, sw=OUTLINE_W, opacity=None):
    """An open smooth stroke through the points."""
    return path(smooth_d(points, closed=False), None, stroke, sw, opacity)


def mirror(points, cx):
    """The points mirrored about the vertical line x = cx, in reverse order (keeps winding)."""
    return [(2 * cx - x, y) for x, y in reversed(points)]


def blob_points(cx, cy, rx, ry, rng, n=9, jitter=0.25, rot=0.0):
    """Corners of an irregular rounded blob around (cx, cy)."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.25, 0.25) * 2 * math.pi / n
        k = 1 + rng.uniform(-jitter, jitter)
        x, y = rx * k * math.cos(a), ry * k * math.sin(a)
        c, s = math.cos(rot), math.sin(rot)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def soft_shadow(cx, cy, rx, ry, uid="sh", strength=0.35):
    """A soft oval shadow on the ground: (defs, element)."""
    defs = (f'<radialGradient id="{uid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(rx)}" '
            f'gradientUnits="userSpaceOnUse" gradientTransform="translate({fmt(cx)} {fmt(cy)}) '
            f'scale(1 {fmt(ry / rx)}) translate({fmt(-cx)} {fmt(-cy)})">'
            f'<stop offset="0" stop-color="{SHADOW}" stop-opacity="{fmt(strength)}"/>'
            f'<stop offset="0.65" stop-color="{SHADOW}" stop-opacity="{fmt(strength * 0.8)}"/>'
            f'<stop offset="1" stop-color="{SHADOW}" stop-opacity="0"/></radialGradient>')
    return defs, ellipse(cx, cy, rx, ry, f"url(#{uid})")


def ground_shadow(box, cx, cy, rx, ry):
    """The picture of a character's soft shadow on the ground."""
    defs, el = soft_shadow(cx, cy, rx, ry)
    return layer_picture(box, [el], defs)


def holes_mask(uid, box, holes):
    """A mask that keeps everything in box except the given eye holes [(cx, cy, rx, ry)]."""
    x, y, w, h = box
    inner = "".join(ellipse(cx, cy, rx, ry, "#000000") for cx, cy, rx, ry in holes)
    return (f'<mask id="{uid}" maskUnits="userSpaceOnUse" x="{fmt(x - 10)}" y="{fmt(y - 10)}" '
            f'width="{fmt(w + 20)}" height="{fmt(h + 20)}">'
            f'<rect x="{fmt(x - 10)}" y="{fmt(y - 10)}" width="{fmt(w + 20)}" height="{fmt(h + 20)}" '
            f'fill="#ffffff"/>{inner}</mask>')


def clip(uid, shapes):
    return f'<clipPath id="{uid}">' + "".join(shapes) + "</clipPath>"


# --- Layer boxes and pictures ------------------------------------------------------------------

class Box:
    """Where a layer sits in its character's model frame: lower-left (x, y), size w x h."""

    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def tuple(self):
        return (self.x, self.y, self.w, self.h)

    @property
    def cx(self):
        return self.x + self.w / 2

    @property
    def cy(self):
        return self.y + self.h / 2


def layer_picture(box, items, defs=""):
    """A picture of the box, showing the model-frame items that fall inside it."""
    x, y, w, h = box.tuple()
    body = "".join(items) if isinstance(items, (list, tuple)) else items
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}">'
           + (f"<defs>{defs}</defs>" if defs else "")
           + f'<g transform="matrix(1 0 0 -1 {fmt(-x)} {fmt(y + h)})">{body}</g></svg>')
    return Picture(w, h, svg)


def atlas_frame(atlas, box, items, defs=""):
    return AtlasFrame(atlas, layer_picture(box, items, defs))


# --- Recurring character parts -------------------------------------------------------------------

def eye_whites(eyes, grow=4):
    """Whites behind the eye holes of the body [(cx, cy, rx, ry)], a little larger than the holes."""
    return [ellipse(cx, cy, rx + grow, ry + grow, EYE_WHITE) for cx, cy, rx, ry in eyes]


def pupils(eyes, r, colour=INK, iris=None, look=(0, -2)):
    """Pupils in the middle of each eye (a coloured iris ring when given) with a glint."""
    out = []
    for cx, cy, rx, ry in eyes:
        px, py = cx + look[0], cy + look[1]
        if iris:
            out.append(circle(px, py, r * 1.45, iris))
        out.append(circle(px, py, r, colour))
        out.append(circle(px + r * 0.38, py + r * 0.42, r * 0.38, SHINE))
        out.append(circle(px - r * 0.35, py - r * 0.4, r * 0.16, SHINE))
    return out


def eye_pictures(folder, box, eyes, pupil_r, iris, lid, blinks=(1, 2)):
    """A character's eye layers: whites, pupils, and the half-open and closed blink lids (the
    numbers of the two blink pictures in `blinks`)."""
    half, shut = blinks
    return {
        folder + "whites.png": layer_picture(box, eye_whites(eyes)),
        folder + "pupilla.png": layer_picture(box, pupils(eyes, pupil_r, iris=iris)),
        folder + f"blink animation/{half}.png": layer_picture(box, eyelids(eyes, lid, closed=False)),
        folder + f"blink animation/{shut}.png": layer_picture(box, eyelids(eyes, lid, closed=True)),
    }


def eye_rims(eyes, sw=4, lashes=0, lash_side=1):
    """Outlines around the eye holes, optionally with a few lashes on the outer top."""
    out = [ellipse(cx, cy, rx, ry, None, INK, sw) for cx, cy, rx, ry in eyes]
    for i, (cx, cy, rx, ry) in enumerate(eyes):
        side = -1 if i == 0 else 1
        for k in range(lashes):
            a = math.radians(100 + side * (25 + 22 * k)) if side < 0 else math.radians(80 - (25 + 22 * k))
            x0, y0 = cx + rx * math.cos(a), cy + ry * math.sin(a)
            x1, y1 = cx + (rx + 12) * math.cos(a), cy + (ry + 12) * math.sin(a)
            out.append(line([(x0, y0), (x1, y1)], INK, sw))
    return out


def eyelids(eyes, skin, closed, sw=4, lashes=True):
    """Blink frames: lids of skin colour over the eye holes, half way or fully closed."""
    out = []
    for i, (cx, cy, rx, ry) in enumerate(eyes):
        rx2, ry2 = rx + 4, ry + 3
        if closed:
            out.append(ellipse(cx, cy, rx2, ry2, skin))
            out.append(curve([(cx - rx, cy + 2), (cx, cy - ry * 0.45), (cx + rx, cy + 2)], INK, sw + 1))
            if lashes:
                side = -1 if i == 0 else 1
                out.append(line([(cx + side * rx * 0.7, cy - ry * 0.2),
                                 (cx + side * (rx * 0.7 + 9), cy - ry * 0.2 - 9)], INK, sw))
        else:
            top = [(cx - rx2, cy), (cx - rx2 * 0.7, cy + ry2 * 0.72), (cx, cy + ry2),
                   (cx + rx2 * 0.7, cy + ry2 * 0.72), (cx + rx2, cy)]
            d = smooth_d(top, closed=False) + f" L{fmt(cx + rx2)} {fmt(cy - 2)} L{fmt(cx - rx2)} {fmt(cy - 2)} Z"
            out.append(path(d, skin))
            out.append(curve([(cx - rx, cy - 1), (cx, cy - 4), (cx + rx, cy - 1)], INK, sw + 1))
            out.append(ellipse(cx, cy, rx, ry, None, INK, sw))
    return out


def mud_coat(rng, x, w, bottom, top, drips=2):
    """Mud caked on a limb from bottom up to a wavy edge near top, with drips and a wet shine."""
    edge = []
    n = 5
    for k in range(n + 1):
        ex = x + w / 2 - k * w / n
        edge.append((ex, top + rng.uniform(-10, 10)))
    pts = [(x - w / 2, bottom), (x + w / 2, bottom)] + edge
    items = [poly(pts, MUD)]
    items.append(smooth([(p[0], p[1]) for p in edge] + [(x - w / 2, top - 18), (x + w / 2, top - 18)][::-1],
                        MUD, closed=True))
    for k in range(drips):  # splashes flung above the edge
        dx = x - w / 2 + w * (k + 0.5) / drips + rng.uniform(-6, 6)
        items.append(circle(dx, top + rng.uniform(16, 30), rng.uniform(4, 7), MUD))
    items.append(ellipse(x - w * 0.18, (bottom + top) / 2 + 6, w * 0.1, (top - bottom) * 0.22, MUD_LIGHT,
                         opacity=0.8))
    items.append(circle(x + w * 0.2, bottom + (top - bottom) * 0.3, w * 0.09, MUD_DARK, opacity=0.6))
    return items


def mud_puddle(rng, cx, cy, r, spread=(1.2, 1.6)):
    """A wet splat of mud with a shine and drops flung to `spread` times its radius (keep them
    close on rub-off pictures, so a child scrubbing the splat takes the drops too)."""
    # A splat: a lumpy round middle with a few splashed-out arms.
    arms = []
    n = 16
    rot = rng.uniform(0, 1)
    for i in range(n):
        a = rot + 2 * math.pi * i / n
        k = rng.uniform(0.78, 0.92)
        if i % 3 == 0 and rng.random() < 0.8:
            k += rng.uniform(0.25, 0.5)
        arms.append((cx + r * k * math.cos(a), cy + r * 0.85 * k * math.sin(a)))
    items = [smooth(arms, MUD)]
    items.append(smooth(blob_points(cx + r * 0.1, cy - r * 0.1, r * 0.55, r * 0.42, rng, n=8, jitter=0.25),
                        MUD_DARK, opacity=0.5))
    items.append(ellipse(cx - r * 0.3, cy + r * 0.28, r * 0.22, r * 0.12, MUD_LIGHT, rot=25))
    items.append(circle(cx - r * 0.05, cy + r * 0.38, r * 0.06, "#c9a27a"))
    for _k in range(4):
        b = rng.uniform(0, 2 * math.pi)
        dist = r * rng.uniform(*spread)
        items.append(circle(cx + dist * math.cos(b), cy + dist * math.sin(b) * 0.8, r * rng.uniform(0.08, 0.15), MUD))
    return items


def foam_cover(rng, ovals, bubble=(14, 30), density=1.0, shade=True):
    """A thick cover of soap bubbles over the given ovals [(cx, cy, rx, ry)]."""
    under, over = [], []
    for cx, cy, rx, ry in ovals:
        under.append(smooth(blob_points(cx, cy, rx, ry, rng, n=14, jitter=0.08), FOAM))
        count = int(density * (rx * ry) / (bubble[1] * bubble[1]) * 2.2) + 4
        for _ in range(count):
            a = rng.uniform(0, 2 * math.pi)
            k = math.sqrt(rng.uniform(0, 1))
            x, y = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
            r = rng.uniform(*bubble)
            if k > 0.8:
                under.append(circle(x, y, r, FOAM))
            over.append(circle(x, y, r, FOAM, FOAM_SHADE, 2.5))
            if shade:
                over.append(circle(x - r * 0.3, y + r * 0.35, r * 0.22, FOAM_SHADE))
    return under + over


def bubbles(rng, ovals, bubble=(5, 12), count=10):
    """Loose floating bubbles."""
    out = []
    for cx, cy, rx, ry in ovals:
        for _ in range(count):
            a = rng.uniform(0, 2 * math.pi)
            k = math.sqrt(rng.uniform(0, 1))
            r = rng.uniform(*bubble)
            x, y = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
            out.append(circle(x, y, r, "#ffffff", "#9fd8ff", 2, opacity=0.9))
            out.append(circle(x - r * 0.3, y + r * 0.3, r * 0.25, "#ffffff"))
    return out


def bruise(rng, cx, cy, rx, ry):
    """A purple-blue bruise with a darker heart, irregular edges."""
    return [smooth(blob_points(cx, cy, rx, ry, rng, n=11, jitter=0.22), "#9c7fd6", opacity=0.85),
            smooth(blob_points(cx, cy, rx * 0.72, ry * 0.7, rng, n=10, jitter=0.25), BRUISE),
            smooth(blob_points(cx - rx * 0.1, cy + ry * 0.05, rx * 0.4, ry * 0.38, rng, n=8,
                               jitter=0.25), BRUISE_DARK),
            ellipse(cx + rx * 0.25, cy + ry * 0.3, rx * 0.16, ry * 0.1, "#c7b2ee", opacity=0.8, rot=20)]


def cut_mark(cx, cy, length, angle=-20):
    """A small red scratch with a pink rim."""
    a = math.radians(angle)
    dx, dy = math.cos(a) * length / 2, math.sin(a) * length / 2
    return [line([(cx - dx, cy - dy), (cx + dx, cy + dy)], "#ff9b9b", 11),
            line([(cx - dx, cy - dy), (cx + dx, cy + dy)], "#d92f3c", 5),
            line([(cx - dx * 0.5 - dy * 0.6, cy - dy * 0.5 + dx * 0.6),
                  (cx - dx * 0.5 + dy * 0.6, cy - dy * 0.5 - dx * 0.6)], "#d92f3c", 3),
            line([(cx + dx * 0.4 - dy * 0.6, cy + dy * 0.4 + dx * 0.6),
                  (cx + dx * 0.4 + dy * 0.6, cy + dy * 0.4 - dx * 0.6)], "#d92f3c", 3)]


# The plaster designs 1 to 8 are those of the selection boxes, so a chosen plaster looks the same
# on the character: (strip colour, pattern colour, pattern kind).
from svg import PLASTER_DESIGNS  # noqa: E402


def _lighter(colour, k=0.5):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#" + "".join(f"{int(c + (255 - c) * k):02x}" for c in (r, g, b))


def _heart(cx, cy, s, fill):
    d = (f"M{fmt(cx)} {fmt(cy - s)} C{fmt(cx - s * 1.6)} {fmt(cy + s * 0.1)} {fmt(cx - s * 0.7)} "
         f"{fmt(cy + s * 1.2)} {fmt(cx)} {fmt(cy + s * 0.45)} C{fmt(cx + s * 0.7)} {fmt(cy + s * 1.2)} "
         f"{fmt(cx + s * 1.6)} {fmt(cy + s * 0.1)} {fmt(cx)} {fmt(cy - s)} Z")
    return path(d, fill)


def star(cx, cy, r, fill, stroke=None, sw=None, points=5, inner=0.48, rot=90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + 180 * i / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, stroke, sw)


def heart(cx, cy, s, fill):
    return _heart(cx, cy, s, fill)


def plaster(cx, cy, w, h, design, angle=0):
    """A sticking plaster centred at (cx, cy), w x h, of design 1 to 8."""
    strip, mark, kind = PLASTER_DESIGNS[(design - 1) % len(PLASTER_DESIGNS)]
    x, y = cx - w / 2, cy - h / 2
    items = [rect(x, y, w, h, h / 2, strip, INK, 3.5)]
    pw = w * 0.36
    items.append(rect(cx - pw / 2, y + h * 0.16, pw, h * 0.68, h * 0.12, _lighter(strip), "#00000022", 1.5))
    s = h * 0.13
    for dx in (-0.33, 0.33):  # the pattern on both ends, as on the selection box
        px = cx + dx * w
        if kind == "dots":
            items += [circle(px - s * 1.1, cy, s * 0.7, mark), circle(px + s * 1.1, cy, s * 0.7, mark)]
        elif kind == "hearts":
            items.append(_heart(px, cy, s * 1.3, mark))
        elif kind == "stars":
            items.append(star(px, cy, s * 2.0, mark))
        else:  # stripes
            items.append(rect(px - s * 0.45, y + h * 0.14, s * 0.9, h * 0.72, s * 0.3, mark))
    for dx in (-0.44, 0.44):
        items.append(circle(cx + dx * w * 0.98, cy + h * 0.12, h * 0.05, "#00000030"))
    if angle:
        return [rotated(items, angle, cx, cy)]
    return items


def seeded(name):
    """A random source fixed by a name, so every run draws the same picture."""
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)))


def tile_icon(w, h, items_in_box, box, defs="", pad=8, bg="#ffffff", border="#ffc94d"):
    """An item icon: the part of the model frame inside box (the garment), fitted onto a rounded
    tile and clipped to it."""
    x, y, bw, bh = box.tuple()
    s = min((w - 2 * pad - 8) / bw, (h - 2 * pad - 8) / bh)
    ox = (w - bw * s) / 2
    oy = (h - bh * s) / 2
    r = fmt(min(w, h) * 0.22)
    tile = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{r}" '
            f'fill="{bg}" stroke="{border}" stroke-width="5"/>')
    clip_def = (f'<clipPath id="tile"><rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{r}"/>'
                '</clipPath>')
    body = "".join(items_in_box)
    inner = (f'<g clip-path="url(#tile)"><g transform="translate({fmt(ox)} {fmt(oy)}) scale({s:.4f}) '
             f'matrix(1 0 0 -1 {fmt(-x)} {fmt(y + bh)})">{body}</g></g>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
           f"<defs>{defs}{clip_def}</defs>{tile}{inner}</svg>")
    return Picture(w, h, svg)


def z_sorted(rows):
    """Layer rows (picture, x, y, z, ...) in drawing order: by z, then in the order laid out."""
    order = sorted(range(len(rows)), key=lambda i: (rows[i][3], i))
    return [tuple(rows[i][:4]) for i in order]


def pictures():
    """This module only holds drawing helpers; the characters_*.py modules make the pictures."""
    return {}

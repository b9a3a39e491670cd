"""Drawing helpers shared by the picture recipes: a palette, shapes, gradients, buttons, icons.

Every helper returns an SVG fragment (a string); `doc` wraps fragments into a complete document
of the picture's size. Coordinates are SVG's: origin at the top left, y down. Outlines use
OUTLINE at a width proportional to the shape, which gives the whole game one flat, friendly look.
"""
from __future__ import annotations

import math

from model import Picture

# Bright, high-contrast colours used across the game. Keep new colours here.
PALETTE = {
    "outline": "#3a2a1e",
    "white": "#ffffff",
    "cream": "#fff6df",
    "sky": "#7fd3ff",
    "sky_light": "#c9f0ff",
    "grass": "#7ccb43",
    "grass_dark": "#4f9e2c",
    "grass_light": "#b6e36d",
    "sand": "#f3d28b",
    "sand_dark": "#d9ac5a",
    "road": "#e8b96f",
    "road_edge": "#b9803f",
    "water": "#43b5f0",
    "water_dark": "#1f86c9",
    "blue_deep": "#176fa8",  # a page that white text reads on
    "wood": "#b7773d",
    "wood_dark": "#85501f",
    "wood_light": "#dca064",
    "red": "#f2493b",
    "red_dark": "#b92a20",
    "orange": "#ff9a2e",
    "orange_dark": "#d06a0c",
    "yellow": "#ffd33d",
    "yellow_dark": "#e0a800",
    "green": "#4cc55a",
    "green_dark": "#2a8f3a",
    "blue": "#3d8bff",
    "blue_dark": "#1f5bc4",
    "purple": "#a066e8",
    "purple_dark": "#6d3bb5",
    "pink": "#ff7eb6",
    "pink_dark": "#d04d8a",
    "grey": "#b9bec6",
    "grey_dark": "#7d848f",
    "grey_light": "#e4e7eb",
    "brown": "#8a5a34",
    "brown_dark": "#5e3a1e",
    "mud": "#7a5230",
    "skin": "#ffd2a8",
    "night": "#2b3a7a",
    "night_dark": "#1a2352",
    "black": "#222222",
}
P = PALETTE

# Colours of the dress-up items by item number, so that icons and garments agree.
GARMENT_COLORS = ["#f2493b", "#3d8bff", "#4cc55a", "#ffd33d", "#a066e8", "#ff7eb6"]


def fmt(v: float) -> str:
    """Numbers without trailing noise, so the SVG text (and its hash) is stable."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attrs(**kw) -> str:
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = fmt(v)
        out.append(f'{name}="{v}"')
    return " ".join(out)


def style(fill=None, stroke=None, sw=None, opacity=None, **extra) -> dict:
    d = {"fill": fill if fill is not None else "none"}
    if stroke is not None:
        d["stroke"] = stroke
        d["stroke_width"] = sw if sw is not None else 4
        d["stroke_linejoin"] = "round"
        d["stroke_linecap"] = "round"
    if opacity is not None:
        d["opacity"] = opacity
    d.update(extra)
    return d


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=None, opacity=None, **extra) -> str:
    return f"<rect {_attrs(x=fmt(x), y=fmt(y), width=fmt(w), height=fmt(h), rx=fmt(rx) if rx else None, **style(fill, stroke, sw, opacity, **extra))}/>"


def circle(cx, cy, r, fill, stroke=None, sw=None, opacity=None, **extra) -> str:
    return f"<circle {_attrs(cx=fmt(cx), cy=fmt(cy), r=fmt(r), **style(fill, stroke, sw, opacity, **extra))}/>"


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, opacity=None, **extra) -> str:
    return f"<ellipse {_attrs(cx=fmt(cx), cy=fmt(cy), rx=fmt(rx), ry=fmt(ry), **style(fill, stroke, sw, opacity, **extra))}/>"


def path(d, fill=None, stroke=None, sw=None, opacity=None, **extra) -> str:
    return f"<path {_attrs(d=d, **style(fill, stroke, sw, opacity, **extra))}/>"


def line(x1, y1, x2, y2, stroke, sw=4, opacity=None) -> str:
    return path(f"M{fmt(x1)} {fmt(y1)} L{fmt(x2)} {fmt(y2)}", None, stroke, sw, opacity)


def polyline(points, stroke, sw=4, fill=None, closed=False, opacity=None) -> str:
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, opacity)


def polygon(points, fill, stroke=None, sw=None, opacity=None) -> str:
    return polyline(points, stroke, sw, fill, True, opacity) if stroke else path(
        "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points) + " Z", fill, opacity=opacity)


def smooth_path(points, closed=False) -> str:
    """A Catmull-Rom spline through the points, as SVG cubic segments."""
    pts = list(points)
    if closed:
        pts = [pts[-1]] + pts + [pts[0], pts[1]]
    else:
        pts = [pts[0]] + pts + [pts[-1]]
    d = f"M{fmt(pts[1][0])} {fmt(pts[1][1])}"
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(p2[0])} {fmt(p2[1])}"
    return d + (" Z" if closed else "")


def blob(cx, cy, r, n=9, wobble=0.18, seed=1, fill="#000", stroke=None, sw=None, opacity=None,
         ry=None) -> str:
    """An irregular rounded shape (a cloud of mud, a bush); deterministic for a seed."""
    rnd = Rand(seed)
    ry = ry if ry is not None else r
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + wobble * (rnd.next() * 2 - 1)
        pts.append((cx + math.cos(a) * r * k, cy + math.sin(a) * ry * k))
    return path(smooth_path(pts, closed=True), fill, stroke, sw, opacity)


def group(*parts, transform=None, opacity=None, clip=None) -> str:
    a = _attrs(transform=transform, opacity=opacity,
               clip_path=f"url(#{clip})" if clip else None)
    return f"<g {a}>" + "".join(parts) + "</g>" if a else "<g>" + "".join(parts) + "</g>"


def translate(x, y, *parts) -> str:
    return group(*parts, transform=f"translate({fmt(x)} {fmt(y)})")


def scaled(x, y, s, *parts) -> str:
    return group(*parts, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def rotated(cx, cy, deg, *parts) -> str:
    return group(*parts, transform=f"rotate({fmt(deg)} {fmt(cx)} {fmt(cy)})")


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1) -> str:
    """stops: [(offset 0..1, colour) or (offset, colour, opacity)]; vertical by default."""
    s = "".join(
        f'<stop offset="{fmt(st[0])}" stop-color="{st[1]}"'
        + (f' stop-opacity="{fmt(st[2])}"' if len(st) > 2 else "") + "/>" for st in stops)
    return (f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
            f'y2="{fmt(y2)}">{s}</linearGradient>')


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5) -> str:
    s = "".join(
        f'<stop offset="{fmt(st[0])}" stop-color="{st[1]}"'
        + (f' stop-opacity="{fmt(st[2])}"' if len(st) > 2 else "") + "/>" for st in stops)
    return f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">{s}</radialGradient>'


def clip_rect(cid, x, y, w, h, rx=0) -> str:
    return f'<clipPath id="{cid}">{rect(x, y, w, h, "#000", rx)}</clipPath>'


def doc(w: int, h: int, *parts, defs: str = "") -> str:
    body = "".join(parts)
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>')


def picture(w: int, h: int, *parts, defs: str = "") -> Picture:
    return Picture(w, h, doc(w, h, *parts, defs=defs))


class Rand:
    """A tiny deterministic generator (LCG) so recipes scatter things the same way every run."""

    def __init__(self, seed: int):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self) -> float:
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 0x100000000

    def uniform(self, a: float, b: float) -> float:
        return a + (b - a) * self.next()

    def choice(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


def darker(hex_colour: str, k: float = 0.75) -> str:
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def lighter(hex_colour: str, k: float = 0.4) -> str:
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r + (255 - r) * k), int(g + (255 - g) * k), int(b + (255 - b) * k))


# --- Digits -------------------------------------------------------------------------------------
# Numbers are drawn as thick rounded strokes (no fonts), so they look the same on every machine.
# Each digit is a list of strokes in a 0..1 x 0..1.6 box.
_DIGITS = {
    "0": ["M0.5 0 C1.05 0 1.05 1.6 0.5 1.6 C-0.05 1.6 -0.05 0 0.5 0 Z"],
    "1": ["M0.22 0.32 L0.58 0 L0.58 1.6", "M0.25 1.6 L0.9 1.6"],
    "2": ["M0.08 0.38 C0.1 -0.1 0.95 -0.1 0.92 0.42 C0.9 0.8 0.3 1.1 0.08 1.6 L0.95 1.6"],
    "3": ["M0.1 0.2 C0.4 -0.1 1.0 0.0 0.9 0.4 C0.85 0.7 0.55 0.74 0.4 0.76",
          "M0.4 0.76 C0.7 0.76 1.0 0.95 0.92 1.25 C0.82 1.7 0.25 1.7 0.05 1.42"],
    "4": ["M0.7 1.6 L0.7 0 L0.05 1.1 L1.0 1.1"],
    "5": ["M0.9 0 L0.2 0 L0.12 0.68 C0.5 0.5 0.98 0.7 0.95 1.1 C0.92 1.65 0.3 1.72 0.05 1.4"],
    "6": ["M0.85 0.1 C0.3 -0.15 0.05 0.5 0.08 1.05 C0.1 1.65 0.92 1.7 0.93 1.12 C0.94 0.62 0.3 0.6 0.1 0.95"],
    "7": ["M0.05 0 L0.95 0 C0.6 0.45 0.42 1.0 0.38 1.6"],
    "8": ["M0.5 0.76 C-0.05 0.7 0.08 0 0.5 0 C0.92 0 1.05 0.7 0.5 0.76 C-0.1 0.82 0.0 1.6 0.5 1.6 C1.0 1.6 1.1 0.82 0.5 0.76 Z"],
    "9": ["M0.9 0.65 C0.7 1.0 0.06 0.95 0.07 0.5 C0.08 -0.1 0.95 -0.12 0.92 0.55 C0.9 1.1 0.6 1.6 0.15 1.5"],
}


def number(text: str, cx: float, cy: float, height: float, fill: str, outline: str | None = None,
           weight: float = 0.22) -> str:
    """A number drawn centred at (cx, cy), `height` tall; optional outline behind the strokes."""
    s = height / 1.6
    gap = 0.35 * s
    widths = [(0.8 if ch == "1" else 1.0) * s for ch in text]
    total = sum(widths) + gap * (len(text) - 1)
    x = cx - total / 2
    top = cy - height / 2
    sw = weight * height
    under, over = [], []
    for ch, wdt in zip(text, widths):
        ox = x - (0.1 * s if ch == "1" else 0)
        tr = f"translate({fmt(ox)} {fmt(top)}) scale({fmt(s)})"
        for d in _DIGITS[ch]:
            if outline:
                under.append(f'<path d="{d}" transform="{tr}" fill="none" stroke="{outline}" '
                             f'stroke-width="{fmt((sw + 0.12 * height) / s)}" stroke-linecap="round" '
                             f'stroke-linejoin="round"/>')
            over.append(f'<path d="{d}" transform="{tr}" fill="none" stroke="{fill}" '
                        f'stroke-width="{fmt(sw / s)}" stroke-linecap="round" stroke-linejoin="round"/>')
        x += wdt + gap
    return "".join(under + over)


# --- Buttons and panels -----------------------------------------------------------------------


def button_base(x, y, w, h, colour, rx=None, outline=True) -> str:
    """A pressable rounded button: darker base below, bright face, a soft shine on top."""
    rx = rx if rx is not None else min(w, h) * 0.28
    depth = max(4, h * 0.08)
    sw = max(3, min(w, h) * 0.05)
    parts = [
        rect(x + sw / 2, y + sw / 2 + depth, w - sw, h - sw - depth, darker(colour, 0.7), rx,
             P["outline"] if outline else None, sw),
        rect(x + sw / 2, y + sw / 2, w - sw, h - sw - depth, colour, rx,
             P["outline"] if outline else None, sw),
        rect(x + w * 0.14, y + sw + h * 0.06, w * 0.72, (h - depth) * 0.26, "#ffffff", rx * 0.6,
             opacity=0.35),
    ]
    return "".join(parts)


def round_button(cx, cy, r, colour) -> str:
    depth = max(3, r * 0.1)
    sw = max(3, r * 0.09)
    return "".join([
        circle(cx, cy + depth, r - sw / 2 - depth / 2, darker(colour, 0.7), P["outline"], sw),
        circle(cx, cy, r - sw / 2 - depth / 2, colour, P["outline"], sw),
        ellipse(cx, cy - r * 0.45, r * 0.55, r * 0.22, "#ffffff", opacity=0.35),
    ])


def panel(x, y, w, h, colour=None, border=None, rx=None) -> str:
    """A popup panel: cream card with a thick coloured border and a drop shadow."""
    colour = colour or P["cream"]
    border = border or P["orange"]
    rx = rx if rx is not None else min(w, h) * 0.08
    bw = max(8, min(w, h) * 0.035)
    return "".join([
        rect(x + 6, y + 12, w - 12, h - 14, "#000000", rx, opacity=0.25),
        rect(x + bw / 2, y + bw / 2, w - bw - 6, h - bw - 10, border, rx, P["outline"], 5),
        rect(x + bw * 1.5, y + bw * 1.5, w - bw * 3 - 6, h - bw * 3 - 10, colour, rx * 0.7,
             P["outline"], 3),
    ])


# --- Icons (drawn in a box of size s at x, y) ---------------------------------------------------


def icon_cross(cx, cy, s, colour="#ffffff") -> str:
    k = s * 0.3
    return (line(cx - k, cy - k, cx + k, cy + k, P["outline"], s * 0.26)
            + line(cx + k, cy - k, cx - k, cy + k, P["outline"], s * 0.26)
            + line(cx - k, cy - k, cx + k, cy + k, colour, s * 0.16)
            + line(cx + k, cy - k, cx - k, cy + k, colour, s * 0.16))


def icon_check(cx, cy, s, colour="#ffffff") -> str:
    pts = [(cx - s * 0.32, cy), (cx - s * 0.08, cy + s * 0.25), (cx + s * 0.34, cy - s * 0.26)]
    return polyline(pts, P["outline"], s * 0.26) + polyline(pts, colour, s * 0.16)


def icon_house(cx, cy, s, colour="#ffffff", door=None) -> str:
    k = s / 2
    roof = [(cx - k * 0.85, cy - k * 0.05), (cx, cy - k * 0.8), (cx + k * 0.85, cy - k * 0.05)]
    return (rect(cx - k * 0.55, cy - k * 0.15, k * 1.1, k * 0.85, colour, k * 0.1, P["outline"], s * 0.06)
            + rect(cx - k * 0.15, cy + k * 0.25, k * 0.3, k * 0.45, door or P["wood"], k * 0.05,
                   P["outline"], s * 0.04)
            + polyline(roof, P["outline"], s * 0.2) + polyline(roof, colour, s * 0.11))


def icon_speaker(cx, cy, s, colour="#ffffff", muted=False) -> str:
    k = s / 2
    body = [(cx - k * 0.7, cy - k * 0.25), (cx - k * 0.35, cy - k * 0.25), (cx + k * 0.1, cy - k * 0.65),
            (cx + k * 0.1, cy + k * 0.65), (cx - k * 0.35, cy + k * 0.25), (cx - k * 0.7, cy + k * 0.25)]
    out = polygon(body, colour, P["outline"], s * 0.05)
    if muted:
        out += icon_cross(cx + k * 0.5, cy, s * 0.45, P["red"])
    else:
        for r in (0.35, 0.6):
            d = (f"M{fmt(cx + k * 0.3)} {fmt(cy - k * r)} Q{fmt(cx + k * (0.3 + r * 0.9))} {fmt(cy)} "
                 f"{fmt(cx + k * 0.3)} {fmt(cy + k * r)}")
            out += path(d, None, P["outline"], s * 0.13) + path(d, None, colour, s * 0.07)
    return out


def icon_reset(cx, cy, s, colour="#ffffff") -> str:
    r = s * 0.3
    a0, a1 = math.radians(-60), math.radians(230)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    d = f"M{fmt(x0)} {fmt(y0)} A{fmt(r)} {fmt(r)} 0 1 1 {fmt(x1)} {fmt(y1)}"
    head = [(x0 - s * 0.2, y0 - s * 0.02), (x0 + s * 0.02, y0 + s * 0.02), (x0 + s * 0.02, y0 - s * 0.2)]
    head = [(x0 - s * 0.18, y0 - s * 0.04), (x0 + s * 0.03, y0 + s * 0.05), (x0 + s * 0.08, y0 - s * 0.17)]
    return (path(d, None, P["outline"], s * 0.2) + path(d, None, colour, s * 0.11)
            + polygon(head, colour, P["outline"], s * 0.04))


def star_points(cx, cy, r, inner=0.45, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + 180 * i / n)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def icon_star(cx, cy, r, colour=None, sw=None) -> str:
    return polygon(star_points(cx, cy, r), colour or P["yellow"], P["outline"], sw or r * 0.12)


def icon_menu(cx, cy, s, colour="#ffffff") -> str:
    out = ""
    for dy in (-0.25, 0, 0.25):
        out += line(cx - s * 0.28, cy + s * dy, cx + s * 0.28, cy + s * dy, P["outline"], s * 0.17)
        out += line(cx - s * 0.28, cy + s * dy, cx + s * 0.28, cy + s * dy, colour, s * 0.09)
    return out


def icon_map(cx, cy, s) -> str:
    k = s / 2
    pts = [(cx - k * 0.8, cy - k * 0.5), (cx - k * 0.3, cy - k * 0.7), (cx + k * 0.3, cy - k * 0.5),
           (cx + k * 0.8, cy - k * 0.7), (cx + k * 0.8, cy + k * 0.5), (cx + k * 0.3, cy + k * 0.7),
           (cx - k * 0.3, cy + k * 0.5), (cx - k * 0.8, cy + k * 0.7)]
    road = smooth_path([(cx - k * 0.6, cy + k * 0.4), (cx - k * 0.1, cy + k * 0.1),
                        (cx + k * 0.05, cy - k * 0.25), (cx + k * 0.55, cy - k * 0.35)])
    return (polygon(pts, P["sand"], P["outline"], s * 0.05)
            + line(cx - k * 0.3, cy - k * 0.7, cx - k * 0.3, cy + k * 0.5, P["sand_dark"], s * 0.03)
            + line(cx + k * 0.3, cy - k * 0.5, cx + k * 0.3, cy + k * 0.7, P["sand_dark"], s * 0.03)
            + path(road, None, P["red"], s * 0.06, stroke_dasharray=fmt(s * 0.08))
            + circle(cx + k * 0.55, cy - k * 0.35, s * 0.07, P["red"], P["outline"], s * 0.03))


def icon_camera(cx, cy, s) -> str:
    k = s / 2
    return (rect(cx - k * 0.75, cy - k * 0.4, k * 1.5, k * 1.05, P["grey_dark"], k * 0.2, P["outline"], s * 0.05)
            + rect(cx - k * 0.3, cy - k * 0.6, k * 0.6, k * 0.3, P["grey_dark"], k * 0.08, P["outline"], s * 0.05)
            + circle(cx, cy + k * 0.12, k * 0.38, P["white"], P["outline"], s * 0.05)
            + circle(cx, cy + k * 0.12, k * 0.22, P["blue"], P["outline"], s * 0.03)
            + circle(cx + k * 0.5, cy - k * 0.22, k * 0.08, P["yellow"]))


def icon_arrow(cx, cy, s, colour="#ffffff", direction=0) -> str:
    """A fat arrow pointing right (direction in degrees, clockwise)."""
    k = s / 2
    pts = [(cx - k * 0.6, cy - k * 0.22), (cx + k * 0.05, cy - k * 0.22), (cx + k * 0.05, cy - k * 0.55),
           (cx + k * 0.7, cy), (cx + k * 0.05, cy + k * 0.55), (cx + k * 0.05, cy + k * 0.22),
           (cx - k * 0.6, cy + k * 0.22)]
    return rotated(cx, cy, direction, polygon(pts, colour, P["outline"], s * 0.06))


def icon_play(cx, cy, s, colour="#ffffff") -> str:
    k = s / 2
    pts = [(cx - k * 0.4, cy - k * 0.6), (cx + k * 0.65, cy), (cx - k * 0.4, cy + k * 0.6)]
    return polygon(pts, colour, P["outline"], s * 0.07)


def icon_heart(cx, cy, s, colour=None) -> str:
    k = s / 2
    d = (f"M{fmt(cx)} {fmt(cy + k * 0.7)} C{fmt(cx - k * 1.2)} {fmt(cy - k * 0.1)} {fmt(cx - k * 0.6)} "
         f"{fmt(cy - k * 0.95)} {fmt(cx)} {fmt(cy - k * 0.35)} C{fmt(cx + k * 0.6)} {fmt(cy - k * 0.95)} "
         f"{fmt(cx + k * 1.2)} {fmt(cy - k * 0.1)} {fmt(cx)} {fmt(cy + k * 0.7)} Z")
    return path(d, colour or P["red"], P["outline"], s * 0.05)


def icon_download(cx, cy, s, colour="#ffffff") -> str:
    k = s / 2
    return (icon_arrow(cx, cy - k * 0.15, s * 0.9, colour, 90)
            + rect(cx - k * 0.6, cy + k * 0.5, k * 1.2, k * 0.22, colour, k * 0.1, P["outline"], s * 0.05))


def sun(cx, cy, r, rays=12) -> str:
    out = ""
    for i in range(rays):
        a = 2 * math.pi * i / rays
        out += line(cx + math.cos(a) * r * 1.2, cy + math.sin(a) * r * 1.2,
                    cx + math.cos(a) * r * 1.55, cy + math.sin(a) * r * 1.55, P["yellow_dark"], r * 0.16)
    return out + circle(cx, cy, r, P["yellow"], P["yellow_dark"], r * 0.08)


def cloud(cx, cy, w, colour="#ffffff", opacity=None) -> str:
    h = w * 0.5
    parts = [
        ellipse(cx, cy + h * 0.12, w * 0.48, h * 0.33, colour),
        circle(cx - w * 0.22, cy, h * 0.38, colour),
        circle(cx + w * 0.05, cy - h * 0.18, h * 0.5, colour),
        circle(cx + w * 0.28, cy + h * 0.02, h * 0.34, colour),
    ]
    return group(*parts, opacity=opacity)

# Plaster designs 1..8 of the selection boxes (base colour, pattern colour, pattern); the placed
# plasters of the characters use the same designs.
PLASTER_DESIGNS = [
    ("#f7c99b", "#e8a878", "dots"), ("#ffb3c9", "#f2493b", "hearts"), ("#b9dcff", "#3d8bff", "stars"),
    ("#c9f2b0", "#2a8f3a", "dots"), ("#fff0a0", "#ff9a2e", "stars"), ("#f5c6ff", "#a066e8", "hearts"),
    ("#ffffff", "#f2493b", "stripes"), ("#ffd9a0", "#3d8bff", "stripes"),
]

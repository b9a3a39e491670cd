"""Friendly animal and child heads (and simple bodies) for the screens: map, home, minigames, cards.

`head(kind, cx, cy, r)` draws a head of radius about r centred at (cx, cy); `mood` is "happy",
"blink" or "wow". `body(kind, cx, cy, r)` draws a sitting body under a head of the same r.
The characters of the care and dress-up levels are drawn elsewhere, as layer stacks.
"""
from __future__ import annotations

from svg import P, circle, ellipse, group, line, path, polygon, fmt, darker, lighter

KINDS = ("zebra", "hippo", "lion", "monkey", "tiger", "giraffe", "elephant", "sister", "brother")

COLOURS = {
    "zebra": "#ffffff", "hippo": "#a98bd6", "lion": "#ffc845", "monkey": "#a86a3d",
    "tiger": "#ff9a2e", "giraffe": "#ffd166", "elephant": "#9fb4c8", "sister": P["skin"],
    "brother": P["skin"],
}


def _sw(r):
    return max(2.5, r * 0.07)


def eyes(cx, cy, r, spread=0.36, size=0.17, mood="happy", look=(0, 0)) -> str:
    sw = _sw(r)
    out = ""
    for sx in (-1, 1):
        ex, ey = cx + sx * r * spread, cy
        if mood == "blink":
            d = (f"M{fmt(ex - r * size)} {fmt(ey)} Q{fmt(ex)} {fmt(ey + r * size * 0.9)} "
                 f"{fmt(ex + r * size)} {fmt(ey)}")
            out += path(d, None, P["outline"], sw)
            continue
        k = 1.25 if mood == "wow" else 1.0
        out += ellipse(ex, ey, r * size * k, r * size * 1.2 * k, "#ffffff", P["outline"], sw * 0.8)
        px, py = ex + look[0] * r * 0.05, ey + look[1] * r * 0.05 + r * 0.03
        out += circle(px, py, r * size * 0.62 * k, P["outline"])
        out += circle(px + r * 0.04, py - r * 0.05, r * size * 0.22 * k, "#ffffff")
    return out


def mouth(cx, cy, r, mood="happy", width=0.28) -> str:
    sw = _sw(r)
    if mood == "wow":
        return ellipse(cx, cy + r * 0.04, r * 0.1, r * 0.13, "#7a1f2b", P["outline"], sw * 0.8)
    w = r * width
    d = (f"M{fmt(cx - w)} {fmt(cy)} Q{fmt(cx)} {fmt(cy + w * 0.95)} {fmt(cx + w)} {fmt(cy)} "
         f"Q{fmt(cx)} {fmt(cy + w * 0.35)} {fmt(cx - w)} {fmt(cy)} Z")
    return path(d, "#c8394b", P["outline"], sw * 0.8)


def cheeks(cx, cy, r, spread=0.55) -> str:
    return (ellipse(cx - r * spread, cy, r * 0.13, r * 0.08, P["pink"], opacity=0.55)
            + ellipse(cx + r * spread, cy, r * 0.13, r * 0.08, P["pink"], opacity=0.55))


def ear(cx, cy, rx, ry, colour, inner, rot=0, sw=3) -> str:
    return group(ellipse(cx, cy, rx, ry, colour, P["outline"], sw),
                 ellipse(cx, cy + ry * 0.1, rx * 0.55, ry * 0.6, inner),
                 transform=f"rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})")


def ears(cx, dx, cy, rx, ry, colour, inner, rot=0, sw=3) -> str:
    """A mirrored pair of ears dx either side of cx; `rot` turns the left one, the right one
    turns the other way."""
    return (ear(cx - dx, cy, rx, ry, colour, inner, rot, sw)
            + ear(cx + dx, cy, rx, ry, colour, inner, -rot, sw))


def head(kind: str, cx: float, cy: float, r: float, mood: str = "happy", look=(0, 0)) -> str:
    return globals()[f"_{kind}"](cx, cy, r, mood, look)


def _zebra(cx, cy, r, mood, look):
    sw = _sw(r)
    out = ears(cx, r * 0.55, cy - r * 0.85, r * 0.2, r * 0.38, "#ffffff", P["grey_dark"], -25, sw)
    # mane tuft
    out += path(f"M{fmt(cx - r * 0.3)} {fmt(cy - r * 0.8)} Q{fmt(cx - r * 0.2)} {fmt(cy - r * 1.35)} "
                f"{fmt(cx)} {fmt(cy - r * 1.1)} Q{fmt(cx + r * 0.25)} {fmt(cy - r * 1.4)} "
                f"{fmt(cx + r * 0.3)} {fmt(cy - r * 0.8)} Z", P["black"], P["outline"], sw)
    out += ellipse(cx, cy - r * 0.1, r * 0.72, r * 0.85, "#ffffff", P["outline"], sw)
    for i, y in enumerate((-0.72, -0.52, -0.32)):
        w = 0.42 - i * 0.02
        out += path(f"M{fmt(cx - r * w)} {fmt(cy + r * y)} Q{fmt(cx)} {fmt(cy + r * (y + 0.14))} "
                    f"{fmt(cx + r * w)} {fmt(cy + r * y)}", None, P["black"], r * 0.09)
    for sx in (-1, 1):
        out += path(f"M{fmt(cx + sx * r * 0.72)} {fmt(cy - r * 0.05)} Q{fmt(cx + sx * r * 0.5)} "
                    f"{fmt(cy + r * 0.02)} {fmt(cx + sx * r * 0.66)} {fmt(cy + r * 0.22)}",
                    None, P["black"], r * 0.08)
    out += ellipse(cx, cy + r * 0.5, r * 0.52, r * 0.38, "#5b5e66", P["outline"], sw)
    out += ellipse(cx - r * 0.2, cy + r * 0.42, r * 0.07, r * 0.05, P["outline"])
    out += ellipse(cx + r * 0.2, cy + r * 0.42, r * 0.07, r * 0.05, P["outline"])
    out += eyes(cx, cy - r * 0.05, r, 0.33, 0.16, mood, look)
    out += mouth(cx, cy + r * 0.62, r, mood, 0.2)
    return out


def _hippo(cx, cy, r, mood, look):
    sw = _sw(r)
    c = COLOURS["hippo"]
    out = ears(cx, r * 0.6, cy - r * 0.78, r * 0.18, r * 0.16, c, P["pink"], 0, sw)
    out += ellipse(cx, cy - r * 0.25, r * 0.75, r * 0.62, c, P["outline"], sw)
    out += ellipse(cx, cy + r * 0.4, r * 0.95, r * 0.55, lighter(c, 0.35), P["outline"], sw)
    out += ellipse(cx - r * 0.35, cy + r * 0.18, r * 0.1, r * 0.07, darker(c, 0.6))
    out += ellipse(cx + r * 0.35, cy + r * 0.18, r * 0.1, r * 0.07, darker(c, 0.6))
    out += eyes(cx, cy - r * 0.45, r, 0.32, 0.16, mood, look)
    out += mouth(cx, cy + r * 0.5, r, mood, 0.4)
    out += cheeks(cx, cy + r * 0.3, r, 0.72)
    return out


def _lion(cx, cy, r, mood, look):
    sw = _sw(r)
    pts = []
    import math
    for i in range(28):
        a = 2 * math.pi * i / 28
        rr = r * (1.12 if i % 2 == 0 else 0.95)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    from svg import smooth_path
    out = path(smooth_path(pts, True), "#d9711a", P["outline"], sw)
    out += ears(cx, r * 0.52, cy - r * 0.58, r * 0.18, r * 0.18, COLOURS["lion"], P["orange"], 0, sw)
    out += circle(cx, cy, r * 0.7, COLOURS["lion"], P["outline"], sw)
    out += ellipse(cx - r * 0.16, cy + r * 0.33, r * 0.2, r * 0.16, "#fff1c7")
    out += ellipse(cx + r * 0.16, cy + r * 0.33, r * 0.2, r * 0.16, "#fff1c7")
    out += polygon([(cx - r * 0.13, cy + r * 0.14), (cx + r * 0.13, cy + r * 0.14), (cx, cy + r * 0.28)],
                   P["brown_dark"], P["outline"], sw * 0.6)
    out += eyes(cx, cy - r * 0.12, r, 0.3, 0.15, mood, look)
    out += mouth(cx, cy + r * 0.42, r, mood, 0.18)
    return out


def _monkey(cx, cy, r, mood, look):
    sw = _sw(r)
    c = COLOURS["monkey"]
    out = ears(cx, r * 0.82, cy - r * 0.05, r * 0.25, r * 0.25, c, "#f4c79a", 0, sw)
    out += circle(cx, cy, r * 0.8, c, P["outline"], sw)
    out += path(f"M{fmt(cx)} {fmt(cy - r * 0.35)} C{fmt(cx - r * 0.7)} {fmt(cy - r * 0.75)} "
                f"{fmt(cx - r * 0.85)} {fmt(cy + r * 0.2)} {fmt(cx - r * 0.35)} {fmt(cy + r * 0.62)} "
                f"Q{fmt(cx)} {fmt(cy + r * 0.8)} {fmt(cx + r * 0.35)} {fmt(cy + r * 0.62)} "
                f"C{fmt(cx + r * 0.85)} {fmt(cy + r * 0.2)} {fmt(cx + r * 0.7)} {fmt(cy - r * 0.75)} "
                f"{fmt(cx)} {fmt(cy - r * 0.35)} Z", "#f4c79a", P["outline"], sw * 0.8)
    out += eyes(cx, cy - r * 0.12, r, 0.26, 0.15, mood, look)
    out += ellipse(cx - r * 0.07, cy + r * 0.2, r * 0.04, r * 0.03, P["outline"])
    out += ellipse(cx + r * 0.07, cy + r * 0.2, r * 0.04, r * 0.03, P["outline"])
    out += mouth(cx, cy + r * 0.38, r, mood, 0.25)
    return out


def _tiger(cx, cy, r, mood, look):
    sw = _sw(r)
    c = COLOURS["tiger"]
    out = ears(cx, r * 0.6, cy - r * 0.68, r * 0.22, r * 0.22, c, "#ffffff", 0, sw)
    out += ellipse(cx, cy, r * 0.9, r * 0.8, c, P["outline"], sw)
    for sx in (-1, 1):
        for k, y in enumerate((-0.2, 0.05, 0.3)):
            x0 = cx + sx * r * 0.9
            out += path(f"M{fmt(x0)} {fmt(cy + r * y)} L{fmt(x0 - sx * r * (0.28 - k * 0.04))} "
                        f"{fmt(cy + r * (y + 0.04))}", None, P["black"], r * 0.08)
    for dx in (-0.18, 0, 0.18):
        out += line(cx + r * dx, cy - r * 0.78, cx + r * dx * 0.8, cy - r * 0.55, P["black"], r * 0.07)
    out += ellipse(cx - r * 0.25, cy + r * 0.38, r * 0.3, r * 0.24, "#ffffff")
    out += ellipse(cx + r * 0.25, cy + r * 0.38, r * 0.3, r * 0.24, "#ffffff")
    out += polygon([(cx - r * 0.12, cy + r * 0.16), (cx + r * 0.12, cy + r * 0.16), (cx, cy + r * 0.3)],
                   P["pink_dark"], P["outline"], sw * 0.6)
    out += eyes(cx, cy - r * 0.15, r, 0.33, 0.15, mood, look)
    out += mouth(cx, cy + r * 0.45, r, mood, 0.17)
    return out


def _giraffe(cx, cy, r, mood, look):
    sw = _sw(r)
    c = COLOURS["giraffe"]
    out = ""
    for sx in (-1, 1):
        out += line(cx + sx * r * 0.25, cy - r * 0.7, cx + sx * r * 0.3, cy - r * 1.1, P["outline"], r * 0.16)
        out += line(cx + sx * r * 0.25, cy - r * 0.7, cx + sx * r * 0.3, cy - r * 1.1, c, r * 0.09)
        out += circle(cx + sx * r * 0.3, cy - r * 1.15, r * 0.1, P["brown"], P["outline"], sw * 0.7)
    out += ears(cx, r * 0.62, cy - r * 0.55, r * 0.24, r * 0.12, c, P["orange"], 20, sw)
    out += ellipse(cx, cy - r * 0.15, r * 0.55, r * 0.65, c, P["outline"], sw)
    out += circle(cx - r * 0.3, cy - r * 0.55, r * 0.1, P["orange_dark"], opacity=0.8)
    out += circle(cx + r * 0.35, cy - r * 0.4, r * 0.08, P["orange_dark"], opacity=0.8)
    out += ellipse(cx, cy + r * 0.45, r * 0.45, r * 0.35, "#f7b267", P["outline"], sw)
    out += ellipse(cx - r * 0.15, cy + r * 0.38, r * 0.05, r * 0.04, P["outline"])
    out += ellipse(cx + r * 0.15, cy + r * 0.38, r * 0.05, r * 0.04, P["outline"])
    out += eyes(cx, cy - r * 0.15, r, 0.27, 0.15, mood, look)
    out += mouth(cx, cy + r * 0.56, r, mood, 0.18)
    return out


def _elephant(cx, cy, r, mood, look):
    sw = _sw(r)
    c = COLOURS["elephant"]
    out = ears(cx, r * 0.85, cy - r * 0.05, r * 0.45, r * 0.55, c, P["pink"], -10, sw)
    out += circle(cx, cy - r * 0.1, r * 0.7, c, P["outline"], sw)
    trunk = (f"M{fmt(cx - r * 0.16)} {fmt(cy + r * 0.1)} Q{fmt(cx - r * 0.2)} {fmt(cy + r * 0.7)} "
             f"{fmt(cx + r * 0.25)} {fmt(cy + r * 0.85)} L{fmt(cx + r * 0.3)} {fmt(cy + r * 0.68)} "
             f"Q{fmt(cx + r * 0.05)} {fmt(cy + r * 0.55)} {fmt(cx + r * 0.16)} {fmt(cy + r * 0.1)} Z")
    out += path(trunk, c, P["outline"], sw)
    out += eyes(cx, cy - r * 0.25, r, 0.3, 0.15, mood, look)
    out += cheeks(cx, cy + r * 0.1, r, 0.45)
    return out


def _child(cx, cy, r, mood, look, girl):
    sw = _sw(r)
    hair = "#7a3f1c" if girl else "#3b2a1e"
    out = ""
    if girl:
        for sx in (-1, 1):
            out += ellipse(cx + sx * r * 0.92, cy + r * 0.1, r * 0.22, r * 0.42, hair, P["outline"], sw)
            out += circle(cx + sx * r * 0.82, cy - r * 0.25, r * 0.1, P["pink"], P["outline"], sw * 0.6)
    out += ears(cx, r * 0.72, cy + r * 0.05, r * 0.14, r * 0.18, P["skin"], "#f3a989", 0, sw)
    out += circle(cx, cy, r * 0.75, P["skin"], P["outline"], sw)
    if girl:
        out += path(f"M{fmt(cx - r * 0.76)} {fmt(cy + r * 0.05)} C{fmt(cx - r * 0.8)} {fmt(cy - r * 0.9)} "
                    f"{fmt(cx + r * 0.8)} {fmt(cy - r * 0.9)} {fmt(cx + r * 0.76)} {fmt(cy + r * 0.05)} "
                    f"Q{fmt(cx + r * 0.3)} {fmt(cy - r * 0.5)} {fmt(cx - r * 0.1)} {fmt(cy - r * 0.42)} "
                    f"Q{fmt(cx - r * 0.5)} {fmt(cy - r * 0.35)} {fmt(cx - r * 0.76)} {fmt(cy + r * 0.05)} Z",
                    hair, P["outline"], sw)
    else:
        out += path(f"M{fmt(cx - r * 0.76)} {fmt(cy - r * 0.05)} C{fmt(cx - r * 0.8)} {fmt(cy - r * 0.95)} "
                    f"{fmt(cx + r * 0.8)} {fmt(cy - r * 0.95)} {fmt(cx + r * 0.76)} {fmt(cy - r * 0.05)} "
                    f"L{fmt(cx + r * 0.55)} {fmt(cy - r * 0.4)} L{fmt(cx + r * 0.3)} {fmt(cy - r * 0.3)} "
                    f"L{fmt(cx + r * 0.1)} {fmt(cy - r * 0.45)} L{fmt(cx - r * 0.2)} {fmt(cy - r * 0.32)} "
                    f"L{fmt(cx - r * 0.5)} {fmt(cy - r * 0.42)} Z", hair, P["outline"], sw)
        out += path(f"M{fmt(cx - r * 0.72)} {fmt(cy - r * 0.42)} Q{fmt(cx - r * 0.7)} {fmt(cy - r * 1.02)} "
                    f"{fmt(cx)} {fmt(cy - r * 1.0)} Q{fmt(cx + r * 0.7)} {fmt(cy - r * 1.02)} "
                    f"{fmt(cx + r * 0.72)} {fmt(cy - r * 0.42)} Z", P["blue"], P["outline"], sw)
        out += path(f"M{fmt(cx + r * 0.3)} {fmt(cy - r * 0.5)} Q{fmt(cx + r * 0.9)} {fmt(cy - r * 0.62)} "
                    f"{fmt(cx + r * 1.15)} {fmt(cy - r * 0.4)} Q{fmt(cx + r * 0.8)} {fmt(cy - r * 0.3)} "
                    f"{fmt(cx + r * 0.3)} {fmt(cy - r * 0.38)} Z", P["blue_dark"], P["outline"], sw)
    out += eyes(cx, cy + r * 0.05, r, 0.3, 0.14, mood, look)
    out += cheeks(cx, cy + r * 0.3, r, 0.48)
    out += mouth(cx, cy + r * 0.42, r, mood, 0.2)
    return out


def _sister(cx, cy, r, mood, look):
    return _child(cx, cy, r, mood, look, True)


def _brother(cx, cy, r, mood, look):
    return _child(cx, cy, r, mood, look, False)


def body(kind: str, cx: float, cy: float, r: float) -> str:
    """A plump sitting body below a head of radius r centred at (cx, cy)."""
    sw = _sw(r)
    c = COLOURS[kind]
    top = cy + r * 0.55
    if kind in ("sister", "brother"):
        shirt = P["pink"] if kind == "sister" else P["green"]
        out = path(f"M{fmt(cx - r * 0.7)} {fmt(top + r * 1.1)} Q{fmt(cx - r * 0.75)} {fmt(top)} {fmt(cx)} "
                   f"{fmt(top)} Q{fmt(cx + r * 0.75)} {fmt(top)} {fmt(cx + r * 0.7)} {fmt(top + r * 1.1)} Z",
                   shirt, P["outline"], sw)
        out += rect_legs(cx, top + r * 1.05, r, P["blue"] if kind == "brother" else "#ffcf3f")
        return out
    out = ellipse(cx, top + r * 0.6, r * 0.75, r * 0.7, c, P["outline"], sw)
    out += ellipse(cx, top + r * 0.7, r * 0.42, r * 0.45, lighter(c, 0.35))
    for sx in (-1, 1):
        out += ellipse(cx + sx * r * 0.42, top + r * 1.22, r * 0.24, r * 0.15, c, P["outline"], sw)
    if kind == "zebra":
        for k in range(3):
            y = top + r * (0.25 + k * 0.3)
            out += path(f"M{fmt(cx - r * 0.72)} {fmt(y)} q{fmt(r * 0.25)} {fmt(r * 0.08)} {fmt(r * 0.3)} "
                        f"{fmt(r * 0.2)}", None, P["black"], r * 0.08)
            out += path(f"M{fmt(cx + r * 0.72)} {fmt(y)} q{fmt(-r * 0.25)} {fmt(r * 0.08)} {fmt(-r * 0.3)} "
                        f"{fmt(r * 0.2)}", None, P["black"], r * 0.08)
    if kind == "tiger":
        for k in range(3):
            y = top + r * (0.3 + k * 0.3)
            out += line(cx - r * 0.74, y, cx - r * 0.45, y + r * 0.05, P["black"], r * 0.08)
            out += line(cx + r * 0.74, y, cx + r * 0.45, y + r * 0.05, P["black"], r * 0.08)
    if kind == "giraffe":
        for (dx, dy) in ((-0.35, 0.4), (0.3, 0.3), (0.05, 0.95), (-0.45, 0.95), (0.45, 0.9)):
            out += circle(cx + r * dx, top + r * dy, r * 0.11, P["orange_dark"], opacity=0.8)
    return out


def rect_legs(cx, top, r, colour) -> str:
    from svg import rect
    sw = _sw(r)
    return (rect(cx - r * 0.5, top - r * 0.05, r * 0.42, r * 0.55, colour, r * 0.12, P["outline"], sw)
            + rect(cx + r * 0.08, top - r * 0.05, r * 0.42, r * 0.55, colour, r * 0.12, P["outline"], sw)
            + ellipse(cx - r * 0.3, top + r * 0.55, r * 0.3, r * 0.14, P["red"], P["outline"], sw)
            + ellipse(cx + r * 0.3, top + r * 0.55, r * 0.3, r * 0.14, P["red"], P["outline"], sw))


def figure(kind: str, cx: float, cy: float, r: float, mood="happy") -> str:
    """Body and head together; (cx, cy) is the head's centre."""
    neck = ""
    if kind == "giraffe":
        neck = (path(f"M{fmt(cx - r * 0.25)} {fmt(cy + r * 0.4)} L{fmt(cx - r * 0.3)} {fmt(cy + r * 1.6)} "
                     f"L{fmt(cx + r * 0.3)} {fmt(cy + r * 1.6)} L{fmt(cx + r * 0.25)} {fmt(cy + r * 0.4)} Z",
                     COLOURS["giraffe"], P["outline"], _sw(r))
                + circle(cx, cy + r * 0.9, r * 0.09, P["orange_dark"]))
        return neck + body(kind, cx, cy + r * 1.0, r) + head(kind, cx, cy, r, mood)
    return body(kind, cx, cy, r) + head(kind, cx, cy, r, mood)

"""Landscape pieces shared by backgrounds and the map: trees, bushes, grass, flowers, rocks, hills."""
from __future__ import annotations

import math

from svg import (P, Rand, blob, circle, ellipse, fmt, linear_gradient, path, rect, smooth_path,
                 lighter, cloud, sun)


def acacia(cx, base_y, s, seed=1) -> str:
    """A flat-topped savanna tree; base_y is the foot of the trunk, s about its height."""
    sw = max(2.5, s * 0.03)
    trunk = (f"M{fmt(cx - s * 0.06)} {fmt(base_y)} L{fmt(cx - s * 0.03)} {fmt(base_y - s * 0.45)} "
             f"L{fmt(cx - s * 0.22)} {fmt(base_y - s * 0.62)} L{fmt(cx - s * 0.16)} {fmt(base_y - s * 0.66)} "
             f"L{fmt(cx)} {fmt(base_y - s * 0.52)} L{fmt(cx + s * 0.16)} {fmt(base_y - s * 0.68)} "
             f"L{fmt(cx + s * 0.22)} {fmt(base_y - s * 0.63)} L{fmt(cx + s * 0.04)} {fmt(base_y - s * 0.45)} "
             f"L{fmt(cx + s * 0.07)} {fmt(base_y)} Z")
    out = path(trunk, P["wood"], P["outline"], sw)
    out += ellipse(cx, base_y - s * 0.74, s * 0.5, s * 0.17, P["grass_dark"], P["outline"], sw)
    out += ellipse(cx - s * 0.05, base_y - s * 0.8, s * 0.38, s * 0.11, P["grass"], opacity=0.9)
    return out


def round_tree(cx, base_y, s, colour=None, seed=1, fruit=False) -> str:
    sw = max(2.5, s * 0.03)
    colour = colour or P["grass_dark"]
    out = rect(cx - s * 0.07, base_y - s * 0.42, s * 0.14, s * 0.42, P["wood"], s * 0.03, P["outline"], sw)
    out += blob(cx, base_y - s * 0.62, s * 0.36, 10, 0.1, seed, colour, P["outline"], sw)
    out += blob(cx - s * 0.08, base_y - s * 0.7, s * 0.2, 8, 0.1, seed + 1, lighter(colour, 0.25))
    if fruit:
        rnd = Rand(seed)
        for _ in range(5):
            out += circle(cx + rnd.uniform(-0.25, 0.25) * s, base_y - s * rnd.uniform(0.45, 0.85),
                          s * 0.045, P["red"], P["outline"], sw * 0.6)
    return out


def palm(cx, base_y, s, seed=1) -> str:
    sw = max(2.5, s * 0.03)
    top = (cx + s * 0.08, base_y - s * 0.78)
    trunk = smooth_path([(cx, base_y), (cx + s * 0.05, base_y - s * 0.4), top])
    out = path(trunk, None, P["outline"], s * 0.12) + path(trunk, None, P["wood_light"], s * 0.08)
    for a in (-160, -120, -60, -20, -90):
        r = math.radians(a)
        ex, ey = top[0] + math.cos(r) * s * 0.42, top[1] + math.sin(r) * s * 0.3 + s * 0.12
        mx, my = top[0] + math.cos(r) * s * 0.25, top[1] + math.sin(r) * s * 0.3 - s * 0.08
        d = (f"M{fmt(top[0])} {fmt(top[1])} Q{fmt(mx)} {fmt(my - s * 0.08)} {fmt(ex)} {fmt(ey)} "
             f"Q{fmt(mx)} {fmt(my + s * 0.04)} {fmt(top[0])} {fmt(top[1])} Z")
        out += path(d, P["green"], P["outline"], sw)
    out += circle(top[0] - s * 0.03, top[1] + s * 0.03, s * 0.04, P["brown"], P["outline"], sw * 0.6)
    out += circle(top[0] + s * 0.04, top[1] + s * 0.04, s * 0.04, P["brown"], P["outline"], sw * 0.6)
    return out


def bush(cx, cy, w, h=None, colour=None, seed=1, flowers=0) -> str:
    h = h or w * 0.6
    colour = colour or P["grass_dark"]
    sw = max(2.5, w * 0.02)
    out = ""
    rnd = Rand(seed)
    n = max(3, int(w / (h * 0.55)))
    for i in range(n):
        x = cx - w / 2 + w * (i + 0.5) / n
        r = h * rnd.uniform(0.42, 0.55)
        out += circle(x, cy - r * 0.2, r, colour, P["outline"], sw)
    out += ellipse(cx, cy + h * 0.12, w * 0.5, h * 0.3, colour)
    out += path(f"M{fmt(cx - w * 0.5)} {fmt(cy + h * 0.12)} Q{fmt(cx)} {fmt(cy + h * 0.6)} "
                f"{fmt(cx + w * 0.5)} {fmt(cy + h * 0.12)}", None, P["outline"], sw)
    for i in range(n):
        x = cx - w / 2 + w * (i + 0.5) / n
        out += ellipse(x - h * 0.1, cy - h * 0.35, h * 0.15, h * 0.09, lighter(colour, 0.35), opacity=0.8)
    for i in range(flowers):
        x = cx + rnd.uniform(-0.4, 0.4) * w
        y = cy + rnd.uniform(-0.3, 0.1) * h
        out += flower(x, y, h * 0.09, rnd.choice([P["pink"], P["yellow"], "#ffffff", P["red"]]))
    return out


def flower(cx, cy, r, colour) -> str:
    out = ""
    for i in range(5):
        a = 2 * math.pi * i / 5
        out += circle(cx + math.cos(a) * r, cy + math.sin(a) * r, r * 0.75, colour, P["outline"], r * 0.2)
    return out + circle(cx, cy, r * 0.6, P["yellow"], P["outline"], r * 0.2)


def grass_tuft(cx, base_y, s, colour=None) -> str:
    colour = colour or P["grass_dark"]
    d = (f"M{fmt(cx - s * 0.5)} {fmt(base_y)} L{fmt(cx - s * 0.35)} {fmt(base_y - s * 0.8)} "
         f"L{fmt(cx - s * 0.12)} {fmt(base_y - s * 0.2)} L{fmt(cx)} {fmt(base_y - s)} "
         f"L{fmt(cx + s * 0.12)} {fmt(base_y - s * 0.2)} L{fmt(cx + s * 0.35)} {fmt(base_y - s * 0.75)} "
         f"L{fmt(cx + s * 0.5)} {fmt(base_y)} Z")
    return path(d, colour)


def rock(cx, cy, w, seed=1, colour=None) -> str:
    colour = colour or P["grey"]
    sw = max(2.5, w * 0.04)
    return (blob(cx, cy, w / 2, 7, 0.15, seed, colour, P["outline"], sw, ry=w * 0.32)
            + ellipse(cx - w * 0.12, cy - w * 0.1, w * 0.15, w * 0.06, "#ffffff", opacity=0.5))


def scatter_tufts(w, top, bottom, n, seed, colour=None) -> str:
    rnd = Rand(seed)
    return "".join(grass_tuft(rnd.uniform(0, w), rnd.uniform(top, bottom), rnd.uniform(14, 26), colour)
                   for _ in range(n))


def savanna(w, h, horizon=0.42, seed=3, sky_id="sky", with_sun=True) -> tuple[str, str]:
    """Sky, sun, far hills and grass ground; returns (defs, body)."""
    defs = linear_gradient(sky_id, [(0, "#58c4ff"), (1, "#c9f0ff")])
    defs += linear_gradient(sky_id + "g", [(0, P["grass_light"]), (1, P["grass"])])
    hy = h * horizon
    out = rect(0, 0, w, hy + 20, f"url(#{sky_id})")
    if with_sun:
        out += sun(w * 0.82, h * 0.1, min(w, h) * 0.06)
    out += cloud(w * 0.22, h * 0.09, w * 0.28, opacity=0.95)
    out += cloud(w * 0.62, h * 0.18, w * 0.2, opacity=0.9)
    out += path(f"M0 {fmt(hy)} Q{fmt(w * 0.2)} {fmt(hy - h * 0.08)} {fmt(w * 0.45)} {fmt(hy - h * 0.02)} "
                f"Q{fmt(w * 0.7)} {fmt(hy - h * 0.1)} {fmt(w)} {fmt(hy - h * 0.03)} L{fmt(w)} {fmt(hy + 30)} "
                f"L0 {fmt(hy + 30)} Z", "#9ad36a")
    out += rect(0, hy, w, h - hy, f"url(#{sky_id}g)")
    out += acacia(w * 0.12, hy + 6, h * 0.12, seed)
    out += acacia(w * 0.78, hy + 4, h * 0.09, seed + 1)
    out += scatter_tufts(w, hy + 30, h, int(w * h / 16000), seed)
    return defs, out

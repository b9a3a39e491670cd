"""Loading-scene art of both studios in both orientations, and the pop-up cover pictures.

ZEP is a sunny savanna with a sun badge; NOX the same park at night with a moon badge. The bar
frame and fill sizes fit the bar positions the loading scene uses for each studio.
"""
import critters
import scenery
import vehicles
from model import Picture
from svg import (P, circle, doc, fmt, linear_gradient, path, rect, scaled, star_points, polygon,
                 sun, darker)

SIZES = {"640x960": (640, 960), "640x1136": (640, 1136), "768x1024": (768, 1024)}
BAR = {  # studio -> orientation -> (frame w, h)
    "ZEP": {"portrait": (520, 56), "landscape": (500, 56)},
    "NOX": {"portrait": (370, 44), "landscape": (360, 44)},
}


def badge(studio, cx, cy, r):
    if studio == "ZEP":
        ring = P["orange"]
        inner = sun(cx, cy, r * 0.62) + critters.head("zebra", cx, cy + r * 0.05, r * 0.42)
    else:
        ring = P["purple"]
        inner = (circle(cx, cy, r * 0.78, P["night_dark"])
                 + circle(cx - r * 0.15, cy - r * 0.1, r * 0.5, "#fff3b0")
                 + circle(cx + r * 0.05, cy - r * 0.22, r * 0.45, P["night_dark"])
                 + critters.head("lion", cx + r * 0.18, cy + r * 0.25, r * 0.32, "blink"))
    return (circle(cx, cy + 8, r, "#000000", opacity=0.2)
            + circle(cx, cy, r, ring, P["outline"], 8)
            + circle(cx, cy, r * 0.82, P["cream"] if studio == "ZEP" else P["night"], P["outline"], 5)
            + inner)


def scene(studio, w, h):
    landscape = w > h
    if studio == "ZEP":
        defs, ground = scenery.savanna(w, h, 0.55 if landscape else 0.5, seed=5, sky_id="zs")
    else:
        defs = linear_gradient("ns", [(0, P["night_dark"]), (1, "#5a4aa0")])
        defs += linear_gradient("ng", [(0, "#3f7a3a"), (1, "#2c5a2a")])
        hy = h * (0.55 if landscape else 0.5)
        ground = rect(0, 0, w, hy + 10, "url(#ns)")
        for i in range(40):
            x = (i * 137.0) % w
            y = (i * 71.0) % (hy * 0.9)
            ground += polygon(star_points(x, y, 4 + i % 3 * 2), "#fff6c0")
        ground += circle(w * 0.8, h * 0.12, min(w, h) * 0.07, "#fff3b0")
        ground += path(f"M0 {fmt(hy)} Q{fmt(w * 0.3)} {fmt(hy - 60)} {fmt(w * 0.6)} {fmt(hy - 10)} "
                       f"Q{fmt(w * 0.8)} {fmt(hy - 50)} {fmt(w)} {fmt(hy - 20)} L{fmt(w)} {fmt(h)} L0 {fmt(h)} Z",
                       "url(#ng)")
        ground += scenery.acacia(w * 0.15, hy + 10, h * 0.14, 2).replace(P["grass_dark"], "#24502a")
    r = min(w, h) * (0.22 if landscape else 0.24)
    bcx, bcy = (w * 0.5, h * 0.28) if not landscape else (w * 0.26, h * 0.36)
    road_y = h * (0.78 if not landscape else 0.8)
    road = path(f"M0 {fmt(road_y)} Q{fmt(w / 2)} {fmt(road_y - 40)} {fmt(w)} {fmt(road_y)} L{fmt(w)} "
                f"{fmt(road_y + 70)} Q{fmt(w / 2)} {fmt(road_y + 30)} 0 {fmt(road_y + 70)} Z",
                P["road"] if studio == "ZEP" else "#9c7a4c", P["road_edge"], 4)
    k = min(w, h) / 260
    car_x = (w * 0.5 if not landscape else w * 0.68) - vehicles.CAR_W * k / 2
    car_y = road_y - vehicles.CAR_H * k + 20
    car = scaled(car_x, car_y, k,
                 scaled(14 - 24, 100 - 67 - 28, 1, vehicles.brother_peek()), vehicles.jeep("right"))
    return doc(w, h, ground, road, car, badge(studio, bcx, bcy, r), defs=defs)


def bar_frame(w, h, studio):
    colour = P["wood"] if studio == "ZEP" else P["purple_dark"]
    return doc(w, h, rect(2, 4, w - 4, h - 4, "#000000", h / 2, opacity=0.25),
               rect(2, 2, w - 4, h - 6, colour, (h - 6) / 2, P["outline"], 4),
               rect(10, 10, w - 20, h - 22, darker(colour, 0.55), (h - 22) / 2))


def bar_fill(w, h, studio):
    c1, c2 = (P["yellow"], P["orange"]) if studio == "ZEP" else ("#7ff0ff", P["blue"])
    defs = linear_gradient("f", [(0, c1), (1, c2)])
    return doc(w, h, rect(0, 0, w, h, "url(#f)", h / 2),
               rect(h * 0.4, h * 0.15, w - h * 0.8, h * 0.25, "#ffffff", h * 0.12, opacity=0.5), defs=defs)


def pictures():
    out = {}
    for studio in ("ZEP", "NOX"):
        for orient in ("portrait", "landscape"):
            for name, (w, h) in SIZES.items():
                if orient == "landscape":
                    w, h = h, w
                out[f"loadings/{studio}/{orient}/{name}.png"] = Picture(w, h, scene(studio, w, h))
            fw, fh = BAR[studio][orient]
            out[f"loadings/{studio}/{orient}/2.png"] = Picture(fw, fh, bar_frame(fw, fh, studio))
            out[f"loadings/{studio}/{orient}/1.png"] = Picture(fw - 20, fh - 22, bar_fill(fw - 20, fh - 22, studio))
    for cls, (w, h) in (("i4", (640, 960)), ("i5", (640, 1136)), ("ipad", (768, 1024))):
        out[f"menu/launch/ZEP/{cls}.png"] = Picture(w, h, scene("ZEP", w, h))
    out["menu/launch/NOX/i5.png"] = Picture(640, 1136, scene("NOX", 640, 1136))
    return out

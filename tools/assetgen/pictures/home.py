"""Home scene: backgrounds by device class, the title badge, the play button, five figures."""
import critters
import scenery
import vehicles
from fit import fitted
from model import Picture
from svg import P, circle, doc, ellipse, fmt, icon_play, icon_star, path, rect, round_button, scaled

CLASSES = {"i4": (640, 960), "i5": (640, 1136), "ipad": (768, 1024)}
FIGURES = {1: "sister", 2: "brother", 3: "zebra", 4: "hippo", 5: "lion"}


def background(w, h):
    defs, land = scenery.savanna(w, h, 0.45, seed=11, sky_id="hs")
    road_y = h * 0.72
    road = path(f"M{fmt(-20)} {fmt(h)} Q{fmt(w * 0.35)} {fmt(road_y)} {fmt(w * 0.5)} {fmt(h * 0.47)} "
                f"L{fmt(w * 0.56)} {fmt(h * 0.47)} Q{fmt(w * 0.55)} {fmt(road_y)} {fmt(w + 20)} {fmt(h)} Z",
                P["road"], P["road_edge"], 5)
    extra = (scenery.bush(w * 0.1, h * 0.62, 160, 80, seed=2, flowers=3)
             + scenery.bush(w * 0.92, h * 0.66, 180, 90, seed=4, flowers=3)
             + scenery.palm(w * 0.9, h * 0.52, h * 0.2, 3)
             + scenery.rock(w * 0.2, h * 0.9, 90, 5))
    return doc(w, h, land, road, extra, defs=defs)


def title(w, h):
    """The game's emblem: a wooden sign with the jeep, the sun and animal friends (no lettering)."""
    sign = (rect(14, 40, w - 28, h - 60, "#000000", 40, opacity=0.2)
            + rect(10, 30, w - 20, h - 60, P["wood"], 40, P["outline"], 7)
            + rect(26, 46, w - 52, h - 92, P["wood_light"], 30, P["outline"], 4))
    for x in (60, w - 60):
        sign += circle(x, 62, 8, P["wood_dark"], P["outline"], 3)
    k = 1.25
    car = scaled(w / 2 - vehicles.CAR_W * k / 2, h / 2 - vehicles.CAR_H * k / 2 + 8, k,
                 scaled(-10, 5, 1, vehicles.brother_peek()), vehicles.jeep("right"))
    friends = (critters.head("zebra", 96, h / 2 + 5, 44) + critters.head("lion", w - 96, h / 2 + 5, 44)
               + critters.head("hippo", 180, h - 58, 30) + critters.head("giraffe", w - 180, h - 62, 30))
    stars = icon_star(w / 2 - 120, 34, 22) + icon_star(w / 2, 24, 26) + icon_star(w / 2 + 120, 34, 22)
    return doc(w, h, sign, friends, car, stars)


def play_button(s):
    return fitted(s, s, circle(s / 2, s / 2 + 6, s / 2 - 6, "#000000", opacity=0.2)
                  + round_button(s / 2, s / 2, s / 2 - 4, P["green"])
                  + icon_play(s / 2 + 8, s / 2, s * 0.5))


def figure(kind, w, h):
    r = 64
    cy = r * 1.25
    feet = cy + r * (2.3 if kind in ("sister", "brother") else 1.95)
    shadow = ellipse(w / 2, feet, w * 0.34, 11, "#000000", opacity=0.18)
    return fitted(w, h, shadow + critters.figure(kind, w / 2, cy, r))


def pictures():
    out = {f"home/{c}.png": Picture(w, h, background(w, h)) for c, (w, h) in CLASSES.items()}
    out["home/title.png"] = Picture(600, 260, title(600, 260))
    out["home/play.png"] = play_button(220)
    for n, kind in FIGURES.items():
        out[f"home/{n}.png"] = figure(kind, 200, 240)
    return out

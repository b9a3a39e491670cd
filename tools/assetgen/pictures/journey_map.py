"""Journey map: backgrounds, the park with its road through the 17 path points, station signs,
areas (the show area is a circus tent on transparent ground), trees, clouds, animals and the car.

Map coordinates are y up from the map layer's lower-left corner (768 x 1136); SVG is y down.
"""
import critters
import scenery
import vehicles
from fit import fitted, fitted_together
from model import AtlasFrame, Picture
from svg import (P, Rand, blob, circle, doc, ellipse, group, icon_star, line, linear_gradient, number,
                 path, polygon, radial_gradient, rect, smooth_path, cloud, lighter)

MAP_W, MAP_H = 768, 1136
# Where the car stands or turns, map points (y up); the road passes through all of them.
PATH_POINTS = [(245, 106), (192, 169), (296, 249), (598, 244), (614, 373), (434, 388), (271, 430),
               (317, 529), (328, 593), (567, 586), (597, 683), (526, 697), (274, 744), (261, 815),
               (506, 830), (524, 915), (431, 942)]
STATION_SIZE = (92, 112)
CLASSES = {"i4": (640, 960), "i5": (640, 1136), "ipad": (768, 1024)}


def flip(p):
    return (p[0], MAP_H - p[1])


def road_points():
    pts = [flip(p) for p in PATH_POINTS]
    return [(pts[0][0] + 30, MAP_H + 40)] + pts + [(380, MAP_H - 1000), (300, MAP_H - 1060)]


def road():
    defs = linear_gradient("g", [(0, "#8fd65a"), (1, P["grass"])])
    out = rect(0, 0, MAP_W, MAP_H, "url(#g)")
    rnd = Rand(7)
    for _ in range(60):
        out += ellipse(rnd.uniform(0, MAP_W), rnd.uniform(0, MAP_H), rnd.uniform(20, 60),
                       rnd.uniform(8, 20), P["grass_light"], opacity=0.45)
    out += scenery.scatter_tufts(MAP_W, 0, MAP_H, 90, 8)
    d = smooth_path(road_points())
    out += path(d, None, P["road_edge"], 74) + path(d, None, P["road"], 62)
    out += path(d, None, "#ffffff", 5, opacity=0.7, stroke_dasharray="18 22")
    for p in PATH_POINTS:
        x, y = flip(p)
        out += ellipse(x, y + 4, 22, 10, P["road_edge"], opacity=0.35)
    return doc(MAP_W, MAP_H, out, defs=defs)


def station(n, lit):
    w, h = STATION_SIZE
    cx, r = w / 2, w / 2 - 6
    post = P["wood"] if lit else P["grey_dark"]
    board = P["orange"] if lit else P["grey"]
    face = P["yellow"] if lit else P["grey_light"]
    out = ellipse(cx, h - 8, 24, 7, "#000000", opacity=0.25)
    out += rect(cx - 7, r + 10, 14, h - r - 16, post, 4, P["outline"], 3)
    if lit:
        defs = radial_gradient("glow", [(0, "#fff7a8", 0.9), (1, "#fff7a8", 0)])
        out = circle(cx, r + 6, r + 6, "url(#glow)") + out
    else:
        defs = ""
    out += circle(cx, r + 6, r, board, P["outline"], 5)
    out += circle(cx, r + 6, r - 9, face, P["outline"], 3)
    out += number(str(n), cx, r + 7, r * (0.95 if n < 10 else 0.85),
                  "#ffffff" if lit else P["grey_dark"], P["outline"] if lit else None, 0.2)
    if lit:
        out += icon_star(w - 14, 14, 12)
    return Picture(w, h, doc(w, h, out, defs=defs))


def area(n):
    if n == 1:  # pond
        w, h = 200, 130
        body = (blob(100, 68, 92, 10, 0.1, 3, P["water"], P["outline"], 4, ry=56)
                + blob(96, 62, 66, 9, 0.1, 4, lighter(P["water"], 0.3), ry=36)
                + ellipse(60, 50, 16, 5, "#ffffff", opacity=0.7)
                + scenery.grass_tuft(24, 110, 24) + scenery.grass_tuft(176, 104, 28)
                + ellipse(150, 80, 14, 8, P["green"], P["outline"], 2))
    elif n == 2:  # rocks
        w, h = 180, 120
        body = (scenery.rock(70, 70, 110, 2) + scenery.rock(130, 84, 80, 3)
                + scenery.rock(40, 96, 50, 4) + scenery.grass_tuft(160, 116, 22))
    elif n == 3:  # flower meadow
        w, h = 190, 120
        body = blob(95, 62, 90, 10, 0.12, 5, P["grass_light"], ry=52)
        rnd = Rand(9)
        for _ in range(12):
            body += scenery.flower(rnd.uniform(25, 165), rnd.uniform(30, 95), 7,
                                   rnd.choice([P["pink"], P["yellow"], "#ffffff", P["red"], P["purple"]]))
    elif n == 4:  # sand with a little palm
        w, h = 190, 150
        body = (blob(95, 95, 90, 10, 0.1, 6, P["sand"], P["sand_dark"], 4, ry=50)
                + scenery.palm(120, 120, 110, 2) + scenery.rock(50, 110, 36, 7))
    else:  # hut
        w, h = 170, 150
        body = (ellipse(85, 132, 80, 14, "#000000", opacity=0.15)
                + rect(35, 70, 100, 62, P["wood_light"], 6, P["outline"], 4)
                + rect(72, 92, 26, 40, P["wood_dark"], 4, P["outline"], 3)
                + polygon([(20, 76), (85, 12), (150, 76)], "#e0b04a", P["outline"], 5)
                + path("M40 60 L85 24 L130 60", None, "#c28f2c", 4))
    return Picture(w, h, doc(w, h, body))


def show_area():
    """A circus tent on its own: every pixel outside the tent is transparent. The tent is drawn
    close to the picture's left edge, so that the area's box (its touch area) stays on the phones'
    screens at the map's corner for it."""
    w, h = 150, 170
    stripes = ""
    for i in range(6):
        x0 = 15 + i * 20
        colour = P["red"] if i % 2 == 0 else "#ffffff"
        stripes += polygon([(75, 40), (x0, 140), (x0 + 20, 140)], colour)
    body = (ellipse(75, 152, 68, 12, "#000000", opacity=0.2)
            + rect(15, 96, 120, 50, P["red"], 6, P["outline"], 4)
            + stripes
            + path("M75 40 L12 100 L138 100 Z", None, P["outline"], 5)
            + path("M12 100 Q30 116 48 100 Q66 116 84 100 Q102 116 120 100 Q130 110 138 100", P["yellow"],
                   P["outline"], 4)
            + path("M60 146 L60 118 Q75 104 90 118 L90 146 Z", P["purple_dark"], P["outline"], 4)
            + line(75, 40, 75, 12, P["outline"], 4)
            + polygon([(75, 12), (104, 20), (75, 28)], P["yellow"], P["outline"], 3)
            + icon_star(40, 126, 10) + icon_star(112, 126, 10))
    return Picture(w, h, doc(w, h, group(body, transform="translate(-6 0)")))


def tree(n):
    w, h = 100, 120
    kind = n % 3
    if kind == 1:
        body = scenery.acacia(50, 116, 120, n)
    elif kind == 2:
        body = scenery.round_tree(50, 116, 120, P["grass_dark"], n, fruit=n % 2 == 0)
    else:
        body = scenery.round_tree(50, 116, 110, "#3f9a4a", n)
    return fitted(w, h, ellipse(50, 114, 30, 7, "#000000", opacity=0.2) + body)


def tree2(n):
    w, h = 110, 130
    if n % 2:
        body = scenery.palm(50, 126, 130, n)
    else:
        body = scenery.bush(55, 100, 100, 60, seed=n, flowers=3)
    return fitted(w, h, ellipse(55, 124, 34, 6, "#000000", opacity=0.2) + body)


def map_cloud(n):
    rnd = Rand(n * 13)
    w = int(150 + rnd.uniform(0, 70))
    h = int(w * 0.55)
    return fitted(w, h, cloud(w / 2, h * 0.55, w * 0.92, "#ffffff", 0.92))


ANIMALS = {"zebra": "zebra", "hippo": "hippo", "monkey": "monkey", "tigger": "tiger", "lion": "lion",
           "giraffe": "giraffe"}


def animal_frames(kind):
    """The three idle frames, moved alike so that the animal does not shift between them."""
    if kind == "giraffe":
        w, h, r = 100, 170, 30
        cy = 40
    else:
        w, h, r = 100, 110, 30
        cy = 36
    bodies = [ellipse(w / 2, h - 6, 32, 6, "#000000", opacity=0.2)
              + critters.figure(kind, w / 2, cy, r, mood) for mood in ("happy", "blink", "wow")]
    return fitted_together(w, h, bodies)


def car_frames():
    out = {}
    for variant, facing in ((1, "left"), (2, "right")):
        for frame in (1, 2):
            out[f"sister-{variant}-{frame}.png"] = AtlasFrame("map/role.plist", Picture(
                vehicles.CAR_W, vehicles.CAR_H, doc(vehicles.CAR_W, vehicles.CAR_H,
                                                    vehicles.jeep(facing, frame))))
            out[f"brother-{variant}-{frame}.png"] = AtlasFrame("map/role.plist", Picture(
                vehicles.BROTHER_W, vehicles.BROTHER_H, doc(vehicles.BROTHER_W, vehicles.BROTHER_H,
                                                            vehicles.brother_peek(frame))))
    return out


def background(w, h):
    defs = linear_gradient("g", [(0, "#8fd65a"), (1, P["grass"])])
    out = rect(0, 0, w, h, "url(#g)") + scenery.scatter_tufts(w, 0, h, 70, 21)
    rnd = Rand(3)
    for i in range(10):
        out += scenery.bush(rnd.uniform(0, w), rnd.uniform(0, h), 120, 60, seed=i)
    return Picture(w, h, doc(w, h, out, defs=defs))


def pictures():
    out = {f"map/{c}.png": background(w, h) for c, (w, h) in CLASSES.items()}
    out["map/road.png"] = Picture(MAP_W, MAP_H, road())
    for n in range(1, 11):
        out[f"map/{n}-1.png"] = station(n, True)
        out[f"map/{n}-2.png"] = station(n, False)
    for n in range(1, 6):
        out[f"map/area{n}.png"] = area(n)
    out["map/area6.png"] = show_area()
    for n in range(1, 13):
        out[f"map/tree/{n:02d}.png"] = tree(n)
    for n in range(1, 6):
        out[f"map/tree2/{n:02d}.png"] = tree2(n)
    for n in range(1, 9):
        out[f"map/cloud/{n:02d}.png"] = map_cloud(n)
    for folder, kind in ANIMALS.items():
        for f, frame in enumerate(animal_frames(kind), 1):
            out[f"map/{folder}/{f}.png"] = frame
    out.update(car_frames())
    return out

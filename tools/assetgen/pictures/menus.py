"""Menu buttons, the confirmation popup, the photo popup, the rate-us and more-games pages.

Sizes follow the positions the screens use: the confirmation's buttons sit at (92, 62) and
(286, 62) in a 480-wide card, the rate-us close button at (-4, 605), the more-games close button
at (-8, 804) on phones and (50, 935) on the tablet. The grown-ups' gate is a 540 x 440 card
whose question sits in the white band at the top and whose six number buttons (130 x 96) stand
in two rows below it.
"""
import critters
import vehicles
from model import Picture
from svg import (P, circle, doc, fmt, icon_arrow, icon_camera, icon_check, icon_cross,
                 icon_download, icon_house, icon_map, icon_menu, icon_reset, icon_speaker,
                 icon_star, panel, path, polygon, rect, round_button, scaled, button_base,
                 star_points)

STUDIOS = ("ZEP", "NOX")
BORDER = {"ZEP": P["orange"], "NOX": P["purple"]}


def round_icon_button(s, colour, icon):
    return Picture(s, s, doc(s, s, round_button(s / 2, s / 2, s / 2 - 2, colour), icon(s / 2, s / 2 - 2, s * 0.62)))


def close_button(s):
    return Picture(s, s, doc(s, s, round_button(s / 2, s / 2, s / 2 - 2, P["red"]),
                             icon_cross(s / 2, s / 2 - 2, s * 0.62)))


def remind():
    w, h = 480, 340
    # "Back to the map?": the map between the two wondering children.
    q = (critters.head("sister", 100, 116, 50, "wow") + critters.head("brother", 380, 116, 50, "wow"))
    bubble = circle(240, 104, 68, "#ffffff", P["outline"], 5) + icon_map(240, 104, 108)
    return {
        "menu/remind/bg.png": Picture(w, h, doc(w, h, panel(0, 0, w, h), q, bubble)),
        "menu/remind/1.png": Picture(102, 90, doc(102, 90, button_base(0, 0, 102, 90, P["green"]),
                                                  icon_check(51, 40, 62))),
        "menu/remind/2.png": Picture(102, 90, doc(102, 90, button_base(0, 0, 102, 90, P["red"]),
                                                  icon_cross(51, 40, 62))),
    }


def gate():
    """The grown-ups' gate: a card with a white band for the question and a blank button that
    the gate writes a number on."""
    w, h = 540, 440
    band = rect(30, 34, w - 60, 136, "#ffffff", 24, P["outline"], 3)
    return {
        "menu/gate/bg.png": Picture(w, h, doc(w, h, panel(0, 0, w, h, border=P["blue"]), band)),
        "menu/gate/button.png": Picture(130, 96, doc(130, 96, button_base(0, 0, 130, 96, P["yellow"]))),
    }


def photo_frame(w, h, scale):
    """Full-screen wooden frame around the photo, which the popup shows at `scale`, raised 20.5."""
    pw, ph = w * scale, h * scale
    x0, y0 = (w - pw) / 2, (h - ph) / 2 - 20.5
    hole = f"M{fmt(x0)} {fmt(y0)} h{fmt(pw)} v{fmt(ph)} h{fmt(-pw)} Z"
    outer = f"M{fmt(x0 - 30)} {fmt(y0 - 30)} h{fmt(pw + 60)} v{fmt(ph + 60)} h{fmt(-pw - 60)} Z"
    frame = path(outer + " " + hole, P["wood"], P["outline"], 6, fill_rule="evenodd")
    inner = path(f"M{fmt(x0 - 12)} {fmt(y0 - 12)} h{fmt(pw + 24)} v{fmt(ph + 24)} h{fmt(-pw - 24)} Z " + hole,
                 P["wood_light"], P["outline"], 3, fill_rule="evenodd")
    corners = "".join(icon_star(x, y, 16) for x, y in (
        (x0 - 15, y0 - 15), (x0 + pw + 15, y0 - 15), (x0 - 15, y0 + ph + 15), (x0 + pw + 15, y0 + ph + 15)))
    return Picture(w, h, doc(w, h, frame, inner, corners))


def logo():
    w, h = 120, 64
    k = 0.5
    return Picture(w, h, doc(w, h, rect(2, 2, w - 4, h - 4, "#ffffff", 18, P["outline"], 3, opacity=0.9),
                             scaled(w / 2 - vehicles.CAR_W * k / 2, 6, k,
                                    scaled(-10, 5, 1, vehicles.brother_peek()), vehicles.jeep("right"))))


def rate_page(studio, w, h):
    border = BORDER[studio]
    stars = "".join(icon_star(w / 2 + (i - 2) * 90, h * 0.5 - (12 if i == 2 else 0) + abs(i - 2) * 8,
                              40 if i == 2 else 34) for i in range(5))
    face = critters.head("lion" if studio == "NOX" else "zebra", w / 2, h * 0.26, 80)
    hearts = "".join(polygon(star_points(x, y, 10), "#ffffff", opacity=0.9)
                     for x, y in ((70, 70), (w - 70, 90), (90, h * 0.4), (w - 80, h * 0.38)))
    return Picture(w, h, doc(w, h, panel(0, 0, w, h, border=border), face, stars, hearts))


def rate_button(studio):
    w, h = 280, 100
    colour = P["green"] if studio == "ZEP" else P["blue"]
    stars = "".join(icon_star(70 + i * 70, 44, 24) for i in range(3))
    return Picture(w, h, doc(w, h, button_base(0, 0, w, h, colour), stars))


def mg_button():
    s = 110
    tiles = ""
    for i, c in enumerate((P["red"], P["yellow"], P["blue"], P["green"])):
        x, y = 30 + (i % 2) * 26, 28 + (i // 2) * 26
        tiles += rect(x, y, 22, 22, c, 6, P["outline"], 3)
    return Picture(s, s, doc(s, s, round_button(s / 2, s / 2, s / 2 - 2, P["purple"]), tiles))


def icon_frame():
    """Ring shown around each app icon: the middle is transparent."""
    s = 110
    ring = path(f"M4 4 h{s - 8} v{s - 8} h{-(s - 8)} Z M14 14 v{s - 28} h{s - 28} v{-(s - 28)} Z",
                "#ffffff", P["outline"], 3, fill_rule="evenodd")
    return Picture(s, s, doc(s, s, rect(4, 4, s - 8, s - 8, "none", 20), ring))


def mg_page(studio, w, h):
    # Deep blue, not cream: the page's "Coming Soon..." is white, and the white entries stand out.
    border = BORDER[studio]
    deco = "".join(icon_star(x, 40, 18) for x in (w * 0.3, w * 0.5, w * 0.7))
    return Picture(w, h, doc(w, h, panel(0, 0, w, h, colour=P["blue_deep"], border=border), deco))


def mg_entry(w, h):
    return Picture(w, h, doc(w, h, rect(3, 3, w - 6, h - 6, "#ffffff", 20, P["outline"], 4),
                             rect(10, h - 16, w - 20, 6, P["grey_light"], 3)))


def mg_free(studio):
    w, h = 140, 70
    colour = P["green"] if studio == "ZEP" else P["blue"]
    return Picture(w, h, doc(w, h, button_base(0, 0, w, h, colour), icon_download(w / 2, h / 2 - 4, 44)))


# Page sizes: the list (520 x 700 / 588 x 830 portrait, 883 x 430 / 794 x 500 landscape) is
# centred in the background, and the close buttons sit at the top-left corners.
MG_SIZES = {("", "iphone"): (600, 880, 520), ("", "ipad"): (700, 1010, 588),
            ("landscape/", "iphone"): (950, 560, 883), ("landscape/", "ipad"): (880, 640, 794)}


def pictures():
    out = {
        "menu/9.png": round_icon_button(92, P["orange"], icon_menu),
        "menu/10.png": round_icon_button(92, P["orange_dark"], icon_cross),
        "menu/2.png": round_icon_button(92, P["blue"], icon_house),
        "menu/7.png": round_icon_button(92, P["green"], icon_speaker),
        "menu/8.png": round_icon_button(92, P["grey_dark"], lambda x, y, s: icon_speaker(x, y, s, muted=True)),
        "menu/4.png": round_icon_button(92, "#2ec4b6", icon_reset),
        "menu/6.png": round_icon_button(92, P["purple"], lambda x, y, s: icon_star(x, y, s * 0.45)),
        "menu/13.png": round_icon_button(100, P["sky"], icon_map),
        "menu/5.png": round_icon_button(100, P["pink"], icon_camera),
        "menu/11.png": round_icon_button(100, P["green"], lambda x, y, s: icon_arrow(x, y, s)),
        "menu/close-small.png": close_button(70),
        "menu/share/1.png": round_icon_button(110, P["green"], icon_download),
        "menu/share/logo.png": logo(),
        "menu/share/i4.png": photo_frame(640, 960, 0.84375),
        "menu/share/i5.png": photo_frame(640, 1136, 0.7453125),
        "menu/share/ipad.png": photo_frame(768, 1024, 0.84375),
        "moregames/mg.png": mg_button(),
        "moregames/6.png": icon_frame(),
        "moregames/close.png": close_button(80),
    }
    out.update(remind())
    out.update(gate())
    for studio in STUDIOS:
        out[f"menu/rateus/{studio}/bg.png"] = rate_page(studio, 560, 680)
        out[f"menu/rateus/{studio}/Lbg.png"] = rate_page(studio, 700, 520)
        out[f"menu/rateus/{studio}/close.png"] = close_button(76)
        out[f"menu/rateus/{studio}/rate.png"] = rate_button(studio)
        for (orient, device), (w, h, list_w) in MG_SIZES.items():
            base = f"moregames/{studio}/{orient}{device}/"
            out[base + "bg.png"] = mg_page(studio, w, h)
            out[base + "entry.png"] = mg_entry(list_w - 20, 150 if device == "ipad" else 136)
            out[base + "free.png"] = mg_free(studio)
    return out

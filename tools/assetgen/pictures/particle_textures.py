"""Particle textures (white or light, so the particle colours tint them) and the painter's brushes.

The brushes "dot-large.png", "dot-medium.png" and "dot-small.png" are soft round white dots: full
coverage in the middle, fading to nothing at the rim.
"""
from model import Picture
from svg import P, circle, doc, ellipse, path, polygon, radial_gradient, rect, star_points


def soft_dot(s):
    defs = radial_gradient("d", [(0, "#ffffff", 1), (0.55, "#ffffff", 1), (1, "#ffffff", 0)])
    return Picture(s, s, doc(s, s, circle(s / 2, s / 2, s / 2, "url(#d)"), defs=defs))


def star(s, colour="#ffffff"):
    defs = radial_gradient("g", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
    return Picture(s, s, doc(s, s, circle(s / 2, s / 2, s / 2, "url(#g)"),
                             polygon(star_points(s / 2, s / 2, s * 0.42, 0.45), colour), defs=defs))


def pictures():
    out = {
        "dot-large.png": soft_dot(96),
        "dot-medium.png": soft_dot(64),
        "dot-small.png": soft_dot(32),
        "particles/star.png": star(64),
        "particles/confetti.png": Picture(32, 32, doc(32, 32, rect(4, 9, 24, 14, "#ffffff", 3))),
        "particles/puff.png": soft_dot(64),
        "particles/drop.png": Picture(32, 32, doc(32, 32, path(
            "M16 2 C22 12 27 17 27 22 A11 11 0 0 1 5 22 C5 17 10 12 16 2 Z", "#ffffff"),
            ellipse(12, 21, 3, 5, "#d8f3ff"))),
        "particles/chip.png": Picture(32, 32, doc(32, 32, polygon(
            [(3, 12), (20, 4), (29, 14), (24, 27), (8, 24)], P["wood_light"], P["wood_dark"], 2))),
        "minigames/memorycard/finish.png": star(64),
        "minigames/whackmole/finish.png": star(64),
        "minigames/whackmole/pet_tap.png": star(48),
    }
    return out

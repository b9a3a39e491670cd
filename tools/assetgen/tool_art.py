"""Drawings of the care tools. Each function draws one tool into a box of w x h (SVG, y down)
with its working end at the point the level's data names (converted from y up), so the tip of a
brush or tweezers is where the game checks for hits. Used by the workbench pictures, the hints
and the checklist cards."""
from __future__ import annotations

from svg import (P, Rand, circle, ellipse, fmt, group, line, path, rect, rotated, smooth_path,
                 darker, lighter)

SW = 4


def bubbles(cx, cy, r, n=5, seed=1) -> str:
    rnd = Rand(seed)
    out = ""
    for _ in range(n):
        x, y, rr = cx + rnd.uniform(-r, r), cy + rnd.uniform(-r, r) * 0.6, rnd.uniform(6, 13)
        out += circle(x, y, rr, "#ffffff", P["sky"], 2.5, opacity=0.95)
        out += circle(x - rr * 0.35, y - rr * 0.35, rr * 0.25, "#ffffff")
    return out


def sponge(w, h, colour=None, foam=True) -> str:
    colour = colour or P["yellow"]
    x, y, sw_, sh = w * 0.12, h * 0.28, w * 0.76, h * 0.5
    out = rect(x, y + 8, sw_, sh, darker(colour, 0.8), 18, P["outline"], SW)
    out += rect(x, y, sw_, sh, colour, 18, P["outline"], SW)
    rnd = Rand(4)
    for _ in range(7):
        out += ellipse(x + rnd.uniform(12, sw_ - 12), y + rnd.uniform(10, sh - 10), 5, 4, darker(colour, 0.85))
    if foam:
        out += bubbles(w / 2, y, w * 0.3, 6, 3)
    return out


def soap_dish(w, h) -> str:
    return (ellipse(w / 2, h - 26, w * 0.46, 18, P["sky"], P["outline"], SW)
            + ellipse(w / 2, h - 32, w * 0.38, 10, lighter(P["sky"], 0.4)))


def shower_small(w, h) -> str:
    """The shower lying on its shelf: head, handle and a coiled hose."""
    hose = smooth_path([(w * 0.55, h * 0.62), (w * 0.75, h * 0.8), (w * 0.45, h * 0.9), (w * 0.2, h * 0.78),
                        (w * 0.35, h * 0.66), (w * 0.6, h * 0.75), (w * 0.88, h * 0.92)])
    out = path(hose, None, P["outline"], 16) + path(hose, None, P["grey"], 10)
    out += group(rect(w * 0.38, h * 0.3, w * 0.2, h * 0.42, P["grey_light"], 10, P["outline"], SW),
                 ellipse(w * 0.48, h * 0.22, w * 0.3, h * 0.14, P["grey_light"], P["outline"], SW),
                 ellipse(w * 0.48, h * 0.26, w * 0.22, h * 0.07, P["blue"], P["outline"], 2.5),
                 transform=f"rotate(-35 {fmt(w * 0.48)} {fmt(h * 0.4)})")
    return out


def shower_tall(w, h, head, grip) -> str:
    """A shower on a long hose for the held state, hanging from the hand: the hand grip at
    `grip`, the head below it at `head` (its spray face down), and the hose running up from the
    grip out of the top of the picture."""
    hx, hy = head
    gx, gy = grip
    pipe = smooth_path([(gx, gy + 80), (gx, gy + 110), (hx - 10, hy - 60), (hx, hy - 30)])
    hose = smooth_path([(gx, gy - 50), (gx + 20, gy - 250), (gx - 30, gy - 500), (gx + 10, -20)])
    out = path(hose, None, P["outline"], 18) + path(hose, None, P["grey"], 12)
    out += path(pipe, None, P["outline"], 20) + path(pipe, None, P["grey_light"], 13)
    out += rect(gx - 18, gy - 60, 36, 150, P["blue"], 16, P["outline"], SW)
    out += ellipse(hx, hy - 18, 58, 32, P["grey_light"], P["outline"], SW)
    out += ellipse(hx, hy, 48, 12, P["blue"], P["outline"], 3)
    for dx in (-30, -15, 0, 15, 30):
        out += circle(hx + dx, hy, 2.5, P["outline"])
    return out


def scrub_brush(w, h, tip) -> str:
    tx, ty = tip
    body = group(rect(-60, -20, 120, 40, P["wood"], 14, P["outline"], SW),
                 *[line(x, 20, x, 44, P["yellow_dark"], 7) for x in range(-48, 52, 16)],
                 rect(-60, 18, 120, 10, P["wood_dark"], 4),
                 ellipse(-18, -6, 22, 6, "#ffffff", opacity=0.35),
                 transform=f"translate({fmt(tx - 30)} {fmt(ty + 40)}) rotate(-140)")
    return body


def first_aid_box(w, h, tip, colour=None) -> str:
    colour = colour or "#ffffff"
    tx, ty = tip
    x0, y0 = tx - 8, ty - h * 0.62
    bw, bh = w * 0.78, h * 0.62
    out = rect(x0, y0, bw, bh, colour, 14, P["outline"], SW)
    out += rect(x0 + bw * 0.35, y0 - 12, bw * 0.3, 16, P["red"], 6, P["outline"], 3)
    cx, cy = x0 + bw / 2, y0 + bh / 2
    out += rect(cx - 8, cy - 24, 16, 48, P["red"], 3) + rect(cx - 24, cy - 8, 48, 16, P["red"], 3)
    return out


def plaster(cx, cy, s, colour=None, rot=-25) -> str:
    colour = colour or "#f7c99b"
    return rotated(cx, cy, rot,
                   rect(cx - s * 0.5, cy - s * 0.17, s, s * 0.34, colour, s * 0.17, P["outline"], 3),
                   rect(cx - s * 0.16, cy - s * 0.13, s * 0.32, s * 0.26, lighter(colour, 0.4), 4),
                   *[circle(cx + dx * s, cy + dy * s, 1.8, darker(colour, 0.7))
                     for dx in (-0.36, -0.28) for dy in (-0.05, 0.05)])


def carrot(w, h, tip, bites=0) -> str:
    """A fat carrot from its leaves (lower left) to its tip; bites take the tip away."""
    tx, ty = tip
    bx, by = w * 0.36, h * 0.68  # middle of the thick end
    dx, dy = tx - bx, ty - by
    n = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / n, dy / n
    px, py = -uy, ux  # across the carrot
    half = w * 0.17
    out = ""
    for a in (-35, 0, 35):
        out += rotated(bx, by, a + 215, ellipse(bx, by - 26, 11, 28, P["green"], P["outline"], SW))
    k = (0.0, 0.3, 0.52)[bites]
    ex, ey = tx - dx * k, ty - dy * k
    w_end = half * k * 1.05
    body = (f"M{fmt(bx + px * half)} {fmt(by + py * half)} "
            f"Q{fmt(bx - ux * half * 1.2)} {fmt(by - uy * half * 1.2)} {fmt(bx - px * half)} {fmt(by - py * half)} ")
    if bites:
        # a scalloped bite edge across the carrot
        e1 = (ex - px * w_end, ey - py * w_end)
        e2 = (ex + px * w_end, ey + py * w_end)
        body += (f"L{fmt(e1[0])} {fmt(e1[1])} Q{fmt(ex + ux * 10 - px * w_end * 0.4)} {fmt(ey + uy * 10 - py * w_end * 0.4)} "
                 f"{fmt(ex)} {fmt(ey)} Q{fmt(ex + ux * 10 + px * w_end * 0.4)} {fmt(ey + uy * 10 + py * w_end * 0.4)} "
                 f"{fmt(e2[0])} {fmt(e2[1])} Z")
    else:
        body += f"L{fmt(tx)} {fmt(ty)} Z"
    out += path(body, P["orange"], P["outline"], SW)
    for t in (0.25, 0.45, 0.65):
        if t > 1 - k - 0.05:
            continue
        x, y = bx + dx * t, by + dy * t
        ww = half * (1 - t) * 0.7
        out += line(x - px * ww, y - py * ww, x - px * ww * 0.2 + ux * 6, y - py * ww * 0.2 + uy * 6, P["orange_dark"], 3)
    return out


def comb(w, h, tip, colour=None, rot=-30, side=-1) -> str:
    """A comb whose first tooth end is at the tip; side -1 puts the spine to the left of the
    comb's direction, 1 to the right."""
    colour = colour or P["pink"]
    tx, ty = tip
    cw, ch = min(w, h) * 0.95, min(w, h) * 0.3
    g = [rect(0, 0, cw, ch * 0.45, colour, 10, P["outline"], SW)]
    for i in range(9):
        x = 10 + i * (cw - 20) / 8
        g.append(rect(x - 3, ch * 0.38, 6, ch * 0.62, colour, 3, P["outline"], 2.5))
    shift = -ch if side < 0 else 0
    if side > 0:
        g = [group(*g, transform=f"translate(0 {fmt(ch)}) scale(1 -1)")]
    return group(*g, transform=f"translate({fmt(tx)} {fmt(ty)}) rotate({fmt(rot)}) translate(0 {fmt(shift)})")


def hair_dryer(w, h, tip) -> str:
    tx, ty = tip
    out = rotated(tx, ty, 25,
                  rect(tx + 70, ty + 16, 28, 62, P["pink"], 12, P["outline"], SW),
                  rect(tx + 76, ty + 34, 14, 10, P["yellow"], 3),
                  rect(tx, ty - 19, 54, 38, P["pink_dark"], 10, P["outline"], SW),
                  ellipse(tx + 82, ty, 36, 34, P["pink"], P["outline"], SW),
                  circle(tx + 88, ty, 15, lighter(P["pink"], 0.4), P["outline"], 3))
    return out


def tweezers(w, h, tip, holding=None, rot=-35) -> str:
    """Tweezers joined at the back, their tips at `tip`; holding an insect or twig closes them."""
    tx, ty = tip
    length = max(w, h) * 0.85
    gap = 4 if holding else 14
    arms = group(
        path(f"M{fmt(length)} -6 L6 {fmt(-gap - 5)} L0 {fmt(-gap)} L{fmt(length)} 2 Z", P["grey_light"], P["outline"], 3),
        path(f"M{fmt(length)} 6 L6 {fmt(gap + 5)} L0 {fmt(gap)} L{fmt(length)} -2 Z", P["grey"], P["outline"], 3),
        rect(length * 0.45, -14, 26, 28, P["blue"], 8, P["outline"], 3),
        circle(length, 0, 8, P["grey_dark"], P["outline"], 3),
        transform=f"translate({fmt(tx)} {fmt(ty)}) rotate({fmt(rot)})")
    if holding == "insect":
        arms += (ellipse(tx, ty, 12, 9, P["black"], P["outline"], 2) + circle(tx - 10, ty - 4, 6, P["black"])
                 + ellipse(tx + 2, ty - 10, 8, 5, "#ffffff", opacity=0.8))
    elif holding == "twig":
        arms += line(tx - 20, ty + 10, tx + 20, ty - 12, P["wood"], 6)
    return arms


def perfume(w, h, tip, pressed=0) -> str:
    tx, ty = tip
    bx = tx - 70
    out = rect(bx - 45, ty + 60, 90, h - ty - 66, P["purple"], 24, P["outline"], SW)
    out += rect(bx - 30, ty + 80, 20, h - ty - 110, "#ffffff", 10, opacity=0.35)
    out += rect(bx - 14, ty + 36, 28, 28, P["yellow"], 4, P["outline"], 3)
    press = 8 if pressed else 0
    out += rect(bx - 18, ty + 14 + press, 36, 24, P["pink"], 8, P["outline"], 3)
    out += path(f"M{fmt(bx + 16)} {fmt(ty + 24 + press)} L{fmt(tx)} {fmt(ty + press / 2)}", None, P["outline"], 8)
    out += path(f"M{fmt(bx + 16)} {fmt(ty + 24 + press)} L{fmt(tx)} {fmt(ty + press / 2)}", None, P["grey_light"], 4)
    if pressed:
        out += "".join(circle(tx + 10 + i * 8, ty - 6 + (i % 2) * 10, 4, P["pink"], opacity=0.7) for i in range(3))
    return out


def toothbrush(w, h, tip) -> str:
    tx, ty = tip
    handle = rect(tx - 12, ty + 20, 24, h - ty - 28, P["blue"], 12, P["outline"], SW)
    head = rect(tx - 16, ty - 4, 32, 44, P["blue"], 10, P["outline"], SW)
    bristles = "".join(rect(tx + 14, ty + i * 9, 18, 6, "#ffffff", 3, P["outline"], 2) for i in range(4))
    return handle + head + bristles + bubbles(tx + 30, ty - 4, 14, 3, 6)


def tongue_scraper(w, h, tip) -> str:
    tx, ty = tip
    handle = rect(tx - 10, ty + 30, 20, h - ty - 36, P["green"], 10, P["outline"], SW)
    loop = path(f"M{fmt(tx - 34)} {fmt(ty + 34)} Q{fmt(tx - 34)} {fmt(ty - 6)} {fmt(tx)} {fmt(ty - 6)} "
                f"Q{fmt(tx + 34)} {fmt(ty - 6)} {fmt(tx + 34)} {fmt(ty + 34)}", None, P["outline"], 14)
    loop2 = path(f"M{fmt(tx - 34)} {fmt(ty + 34)} Q{fmt(tx - 34)} {fmt(ty - 6)} {fmt(tx)} {fmt(ty - 6)} "
                 f"Q{fmt(tx + 34)} {fmt(ty - 6)} {fmt(tx + 34)} {fmt(ty + 34)}", None, P["green"], 8)
    return loop + loop2 + handle


def bucket(w, h) -> str:
    return (path(f"M{fmt(w * 0.12)} {fmt(h * 0.45)} L{fmt(w * 0.22)} {fmt(h - 6)} L{fmt(w * 0.78)} {fmt(h - 6)} "
                 f"L{fmt(w * 0.88)} {fmt(h * 0.45)} Z", P["sky"], P["outline"], SW)
            + ellipse(w / 2, h * 0.45, w * 0.38, 12, P["water"], P["outline"], SW)
            + path(f"M{fmt(w * 0.14)} {fmt(h * 0.45)} Q{fmt(w / 2)} {fmt(h * 0.05)} {fmt(w * 0.86)} {fmt(h * 0.45)}",
                   None, P["outline"], 4))


def shower_button(w, h, pressed=False) -> str:
    cx, cy = w / 2, h / 2
    drop = path(f"M{fmt(cx)} {fmt(cy - 30)} C{fmt(cx + 14)} {fmt(cy - 10)} {fmt(cx + 22)} {fmt(cy)} "
                f"{fmt(cx + 22)} {fmt(cy + 10)} A22 22 0 0 1 {fmt(cx - 22)} {fmt(cy + 10)} "
                f"C{fmt(cx - 22)} {fmt(cy)} {fmt(cx - 14)} {fmt(cy - 10)} {fmt(cx)} {fmt(cy - 30)} Z",
                "#ffffff", P["outline"], 3)
    from svg import round_button
    return round_button(cx, cy, min(w, h) / 2 - 6, P["blue"]) + drop


def shower_head_hanging(w, h, nozzle) -> str:
    nx, ny = nozzle
    pipe = f"M{fmt(w + 10)} {fmt(ny - 10)} L{fmt(nx + 40)} {fmt(ny - 10)} Q{fmt(nx)} {fmt(ny - 10)} {fmt(nx)} {fmt(ny - 4)}"
    return (path(pipe, None, P["outline"], 22) + path(pipe, None, P["grey_light"], 14)
            + path(f"M{fmt(nx - 70)} {fmt(ny + 30)} Q{fmt(nx)} {fmt(ny - 50)} {fmt(nx + 70)} {fmt(ny + 30)} Z",
                   P["grey_light"], P["outline"], SW)
            + ellipse(nx, ny + 30, 70, 12, P["blue"], P["outline"], 3)
            + "".join(circle(nx + dx, ny + 30, 3, P["outline"]) for dx in (-45, -25, -5, 15, 35)))


def scissors(w, h, tip, closed=False) -> str:
    tx, ty = tip
    spread = 2 if closed else 30
    length = min(100.0, h * 0.52)
    out = ""
    for sgn, colour in ((-1, P["grey_light"]), (1, P["grey"])):
        out += group(path(f"M0 0 L{fmt(sgn * 6)} {fmt(length)} L{fmt(sgn * 18)} {fmt(length)} Z", colour,
                          P["outline"], 3),
                     transform=f"translate({fmt(tx + 12)} {fmt(ty + length)}) rotate({fmt(-sgn * spread / 2)}) "
                               f"translate(0 {fmt(-length)})")
    for sgn in (-1, 1):
        cx = tx + 12 + sgn * 26
        out += (ellipse(cx, ty + length + 36, 22, 26, "none", P["outline"], 12)
                + ellipse(cx, ty + length + 36, 22, 26, "none", P["red"], 7))
    out += circle(tx + 12, ty + length, 6, P["yellow"], P["outline"], 2)
    return out


def axe(w, h, tip) -> str:
    tx, ty = tip
    handle = rotated(tx + 40, ty, 20, rect(tx + 30, ty - 20, 20, h - ty + 10, P["wood"], 8, P["outline"], SW))
    blade = path(f"M{fmt(tx)} {fmt(ty - 30)} Q{fmt(tx - 14)} {fmt(ty)} {fmt(tx)} {fmt(ty + 30)} L{fmt(tx + 44)} "
                 f"{fmt(ty + 14)} L{fmt(tx + 44)} {fmt(ty - 14)} Z", P["grey_light"], P["outline"], SW)
    return handle + blade + path(f"M{fmt(tx + 4)} {fmt(ty - 20)} Q{fmt(tx - 6)} {fmt(ty)} {fmt(tx + 4)} {fmt(ty + 20)}",
                                 None, "#ffffff", 4)


def ointment(w, h, tip) -> str:
    tx, ty = tip
    tube = path(f"M{fmt(tx + 26)} {fmt(ty - 18)} L{fmt(w - 10)} {fmt(ty - 34)} L{fmt(w - 10)} {fmt(ty + 34)} "
                f"L{fmt(tx + 26)} {fmt(ty + 18)} Z", "#ffffff", P["outline"], SW)
    cap = rect(tx + 2, ty - 9, 26, 18, P["green"], 4, P["outline"], 3)
    heart = path(f"M{fmt(w * 0.62)} {fmt(ty + 10)} c-14 -10 -14 -24 0 -18 c14 -6 14 8 0 18 Z", P["red"], P["outline"], 2)
    return tube + cap + heart + circle(tx, ty, 5, "#c7ffcf", P["outline"], 2)


# Per level: tool name -> (box w, h, working point y up or None for the centre)
def flip(h, p):
    return (p[0], h - p[1])

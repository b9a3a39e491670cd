"""Pictures whose drawing stays inside their canvas.

    fitted(100, 120, tree_svg)                       # a Picture; nothing drawn touches its edges
    frames = fitted_together(100, 110, [a, b, c])    # animation frames, all moved alike

A recipe draws at the sizes that look right; `fitted` renders the drawing once on a larger
canvas, finds what it covers, and, where that reaches past (or onto) the picture's edge, scales
the drawing down just enough and moves it inside, keeping its horizontal centre and its foot
(the bottom of what is drawn) where they were as far as the margin allows. A drawing that fits
already is left exactly as it is.
"""
from __future__ import annotations

import io
import subprocess

from PIL import Image

from model import Picture
from svg import doc, group

# Alpha (0-255) at or below which a pixel counts as not drawn.
ALPHA_THRESHOLD = 2
MARGIN = 2


def drawn_box(w: int, h: int, body: str, defs: str = "") -> tuple[int, int, int, int] | None:
    """(left, top, right, bottom) of what `body` draws, in picture pixels (y down), found on a
    canvas three times the picture's size with the picture in its middle."""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{3 * w}" height="{3 * h}" '
           f'viewBox="{-w} {-h} {3 * w} {3 * h}">' + (f"<defs>{defs}</defs>" if defs else "")
           + body + "</svg>")
    png = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(3 * w), "-h", str(3 * h)],
                         input=svg.encode("utf-8"), capture_output=True, check=True).stdout
    alpha = Image.open(io.BytesIO(png)).getchannel("A")
    box = alpha.point(lambda a: 255 if a > ALPHA_THRESHOLD else 0).getbbox()
    if box is None:
        return None
    left, top, right, bottom = box
    return left - w, top - h, right - w, bottom - h


def fitting_transform(w: int, h: int, bodies: list[str], defs: str = "",
                      margin: float = MARGIN) -> str | None:
    """The transform that brings everything the bodies draw inside the margin, or None when it
    is inside already."""
    boxes = [b for b in (drawn_box(w, h, body, defs) for body in bodies) if b]
    if not boxes:
        return None
    left = min(b[0] for b in boxes)
    top = min(b[1] for b in boxes)
    right = max(b[2] for b in boxes)
    bottom = max(b[3] for b in boxes)
    if left >= margin and top >= margin and right <= w - margin and bottom <= h - margin:
        return None
    k = min(1.0, (w - 2 * margin) / (right - left), (h - 2 * margin) / (bottom - top))
    half_w = k * (right - left) / 2
    centre = min(max((left + right) / 2, margin + half_w), w - margin - half_w)
    foot = min(max(bottom, margin + k * (bottom - top)), h - margin)
    return (f"translate({centre - k * (left + right) / 2:.3f} {foot - k * bottom:.3f}) "
            f"scale({k:.5f})")


def fitted_together(w: int, h: int, bodies: list[str], defs: str = "") -> list[Picture]:
    transform = fitting_transform(w, h, bodies, defs)
    if transform:
        bodies = [group(body, transform=transform) for body in bodies]
    return [Picture(w, h, doc(w, h, body, defs=defs)) for body in bodies]


def fitted(w: int, h: int, body: str, defs: str = "") -> Picture:
    return fitted_together(w, h, [body], defs)[0]

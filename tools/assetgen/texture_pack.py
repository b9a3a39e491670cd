"""Sprite-frame atlases: packs frame images into one RGBA texture, written as ".pvr.ccz" (PVR v3,
RGBA8888, zlib behind a CCZ header) with a format-2 ".plist" beside it."""
from __future__ import annotations

import plistlib
import struct
import zlib

from PIL import Image

PADDING = 2


def pack(frames: dict[str, Image.Image]) -> tuple[int, int, dict[str, tuple[int, int]]]:
    """Shelf packing, tallest first; returns texture size and each frame's top-left corner."""
    order = sorted(frames, key=lambda n: (-frames[n].height, -frames[n].width, n))
    total = sum((im.width + PADDING) * (im.height + PADDING) for im in frames.values())
    widest = max(im.width for im in frames.values()) + PADDING
    width = 64
    while width < widest or width * width < total * 1.3:
        width *= 2
    places, x, y, shelf = {}, PADDING, PADDING, 0
    for name in order:
        im = frames[name]
        if x + im.width + PADDING > width:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        places[name] = (x, y)
        x += im.width + PADDING
        shelf = max(shelf, im.height)
    height = y + shelf + PADDING
    return width, height, places


def pvr_ccz(image: Image.Image) -> bytes:
    """The texture as PVR v3 RGBA8888 (straight alpha), zlib-compressed behind the CCZ header."""
    rgba = image.convert("RGBA")
    w, h = rgba.size
    pixel_format = struct.unpack("<Q", b"rgba" + bytes([8, 8, 8, 8]))[0]
    header = struct.pack("<IIQIIIIIIIII", 0x03525650, 0, pixel_format, 0, 0, h, w, 1, 1, 1, 1, 0)
    assert len(header) == 52
    data = header + rgba.tobytes()
    return b"CCZ!" + struct.pack(">HHII", 0, 2, 0, len(data)) + zlib.compress(data, 9)


def atlas_files(plist_path: str, frames: dict[str, Image.Image]) -> tuple[bytes, bytes]:
    """Returns (plist bytes, pvr.ccz bytes) for the atlas whose plist lives at plist_path."""
    width, height, places = pack(frames)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    entries = {}
    for name in sorted(frames):
        im = frames[name]
        x, y = places[name]
        sheet.paste(im, (x, y))
        entries[name] = {
            "frame": f"{{{{{x},{y}}},{{{im.width},{im.height}}}}}",
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": f"{{{{0,0}},{{{im.width},{im.height}}}}}",
            "sourceSize": f"{{{im.width},{im.height}}}",
        }
    texture_name = plist_path.rsplit("/", 1)[-1][: -len(".plist")] + ".pvr.ccz"
    root = {
        "frames": entries,
        "metadata": {
            "format": 2,
            "textureFileName": texture_name,
            "realTextureFileName": texture_name,
            "size": f"{{{width},{height}}}",
        },
    }
    return plistlib.dumps(root, fmt=plistlib.FMT_XML, sort_keys=True), pvr_ccz(sheet)

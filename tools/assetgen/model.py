"""What a picture recipe returns; shared by every module under pictures/.

A module in pictures/ exposes `pictures() -> dict[str, Picture | AtlasFrame]`, keyed by the
path of the file the game loads (relative to assets/iPhone, e.g. "map/bg-i4.png"). For an
AtlasFrame the key is the frame name as the game asks for it (e.g. "sister-1-1.png").
The generator renders each Picture's SVG with rsvg-convert at width x height pixels and writes
PNG or JPEG by the key's extension; AtlasFrames are packed into their atlas's ".pvr.ccz"
texture with a matching ".plist".
"""
from dataclasses import dataclass


@dataclass(frozen=True)
class Picture:
    width: int
    height: int
    svg: str  # a complete <svg> document, viewBox 0 0 width height, y down as SVG has it


@dataclass(frozen=True)
class AtlasFrame:
    atlas: str  # the atlas plist path, e.g. "map/role.plist"
    picture: Picture

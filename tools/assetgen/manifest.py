"""The asset manifests under assets/manifest/: one path per line, relative to assets/iPhone.

Lines starting with '#' are comments. A line "atlas.plist:frame.png" names a frame inside an atlas.
pictures.txt (screens, menus, care props, minigames), characters.txt (the characters' layers),
particles.txt (particle descriptions), sounds.txt and data.txt (sounds, music, fonts, app.csv).
The generator checks every listed path against what it produced; the asset test loads them.
"""
from __future__ import annotations

import pathlib
from dataclasses import dataclass

REPO = pathlib.Path(__file__).resolve().parents[2]
MANIFEST_DIR = REPO / "assets" / "manifest"

PICTURE_MANIFESTS = ("pictures.txt", "characters.txt")
PARTICLE_MANIFESTS = ("particles.txt",)
SOUND_MANIFESTS = ("sounds.txt", "data.txt")


@dataclass(frozen=True)
class Entry:
    manifest: str
    line: int
    path: str  # the file, or the atlas plist for a frame
    frame: str | None = None  # frame name inside the atlas


def read(name: str, directory: pathlib.Path = MANIFEST_DIR) -> list[Entry]:
    f = directory / name
    if not f.exists():
        return []
    out = []
    for no, raw in enumerate(f.read_text(encoding="utf-8").splitlines(), 1):
        text = raw.strip()
        if not text or text.startswith("#"):
            continue
        if ".plist:" in text:
            atlas, frame = text.split(".plist:", 1)
            out.append(Entry(name, no, atlas + ".plist", frame))
        else:
            out.append(Entry(name, no, text))
    return out


def read_all(names, directory: pathlib.Path = MANIFEST_DIR) -> list[Entry]:
    return [e for n in names for e in read(n, directory)]

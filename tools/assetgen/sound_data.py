"""The data files that ship beside the sounds: the configuration table, the fonts and
their licences.

fonts.txt maps each bundled font and licence file to the Debian package and the installed
file it is copied from (output path | package | source file).
"""
from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class Copy:
    path: str      # output path under the asset root
    source: str    # absolute file to copy
    package: str   # Debian package that installs the source ("" for files of this repo)


def read_fonts(path: Path) -> list[Copy]:
    out = []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        parts = [p.strip() for p in raw.split("|")]
        if len(parts) != 3:
            raise ValueError(f"{path}:{number}: expected output | package | source file")
        out.append(Copy(parts[0], parts[2], parts[1]))
    return out


def data_files(sound_dir: Path) -> list[Copy]:
    return [Copy("app.csv", str(sound_dir / "app.csv"), ""), *read_fonts(sound_dir / "fonts.txt")]

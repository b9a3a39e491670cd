#!/usr/bin/env python3
"""Checks the #include lines of src/ against the layer table src/layers.txt: a file in a layer
may include its own layer and the layers its row names, nothing above it or beside it. The
table itself must name only layers above which its row stands, and a row must name everything
its layers use in turn.

    check_layers.py [SOURCE_DIR]     # SOURCE_DIR holds src/ (default: this checkout)

Prints one line per fault ("src/care/x.cpp:3: care includes dress/y.h") and exits 1 when there
is any, 0 when there is none.
"""
from __future__ import annotations

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def read_table(path: pathlib.Path) -> tuple[list[str], dict[str, list[str]], list[str]]:
    """The layers in order, what each may include, and the faults of the table itself."""
    order: list[str] = []
    deps: dict[str, list[str]] = {}
    faults: list[str] = []
    where = f"src/{path.name}"
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        name, colon, rest = line.partition(":")
        name = name.strip()
        if not colon or not name or name in deps:
            faults.append(f"{where}:{number}: not a new row 'layer: layers below'")
            continue
        below = []
        for dep in rest.split():
            if dep in deps:
                below.append(dep)
            else:
                faults.append(f"{where}:{number}: {name} names {dep}, which is not below it")
        for dep in below:
            for used in deps.get(dep, []):
                if used not in below:
                    faults.append(f"{where}:{number}: {name} uses {dep}, which uses {used}, but "
                                  f"does not name {used}")
        order.append(name)
        deps[name] = below
    return order, deps, faults


def check(source: pathlib.Path) -> list[str]:
    src = source / "src"
    order, deps, faults = read_table(src / "layers.txt")
    for layer in order:
        folder = src / layer
        if not folder.is_dir():
            continue
        allowed = {layer, *deps[layer]}
        for path in sorted(folder.rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = target_layer(match.group(1), path.parent, src, order)
                if target and target not in allowed:
                    where = path.relative_to(source)
                    faults.append(f"{where}:{number}: {layer} includes {match.group(1)}")
    return faults


def target_layer(name: str, here: pathlib.Path, src: pathlib.Path,
                 layers: list[str]) -> str | None:
    """The layer an included name lands in: by its first folder ("care/x.h"), or, for a path
    relative to the including file, by where it resolves; None for any other header."""
    first = name.split("/", 1)[0]
    if "/" in name and first in layers:
        return first
    resolved = (here / name).resolve()
    try:
        inside = resolved.relative_to(src.resolve())
    except ValueError:
        return None
    return inside.parts[0] if len(inside.parts) > 1 and inside.parts[0] in layers else None


def main() -> int:
    source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                          pathlib.Path(__file__).resolve().parent.parent)
    faults = check(source)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against src/layers.txt", file=sys.stderr)
        return 1
    print("check_layers: every include of src/ keeps to src/layers.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())

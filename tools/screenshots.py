#!/usr/bin/env python3
"""Regenerates the pictures of docs/screenshots from the current build.

    screenshots.py --player build/src/app/safari --sheets build/contact-sheets \
                   --out docs/screenshots [NAME...]

Player shots: every docs/screenshots/scripts/NAME.replay is a replay script played by the
headless player in a fresh writable folder; its "screenshot $SHOT" line takes the picture,
which is scaled down and written as NAME.png. Lines starting with "#!" set up the run:

    #! --device ipad        player options, added to the command line
    #! width 320            width of the written picture (default 320)
    #! feed                 serve a local more-games feed (four apps with the game's own
                            animal pictures as icons) and play at --realtime, so that the
                            feed's answers come in at the game time a player would see them
    #! feed empty           the same with a feed that lists no app
    #! store KEY=N ...      the key-value store the run starts from ("STEP_INDEX=9"), also
                            written as a JSON object ({"STEP_INDEX": 9})
    #! stand-in FILE PICTURE
                            a saved look in the writable folder for a level that does not
                            save its own yet: the asset PICTURE alone, centred low on a
                            transparent canvas-sized picture (the canvas of the --device)

Contact sheets: each line "NAME SHEET WIDTH" of scripts/sheets.txt copies the asset
generator's contact sheet SHEET.png (from --sheets) as NAME.png, scaled to WIDTH.

A new shot is one more script (or one more line of sheets.txt) and a line in README.md.
"""
from __future__ import annotations

import argparse
import functools
import http.server
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading

from PIL import Image

HERE = pathlib.Path(__file__).resolve().parent
SCRIPTS = HERE.parent / "docs" / "screenshots" / "scripts"
DEFAULT_WIDTH = 320
# The canvas in points of each device class, the size of a saved look.
CANVAS = {"iphone4": (640, 960), "iphone5": (640, 1136), "ipad": (768, 1024)}

# The local feed: app names and the generated pictures that serve as their icons.
FEED_APPS = [
    ("Lion Wash", "map/lion/1.png"),
    ("Zebra Dress-Up Party", "map/zebra/1.png"),
    ("Hippo Caf\u00e9", "map/hippo/1.png"),
    ("Giraffe Road", "map/giraffe/1.png"),
]


def parse_store(path: pathlib.Path, text: str) -> dict[str, int]:
    """The store of a "#! store" line: KEY=N pairs or one JSON object of integers."""
    try:
        if text.startswith("{"):
            store = json.loads(text)
        else:
            store = {key: int(value) for key, value in
                     (pair.split("=", 1) for pair in text.split())}
    except ValueError as error:
        raise SystemExit(f"{path}: the store line is malformed: {error}") from None
    if not isinstance(store, dict) or not all(isinstance(v, int) for v in store.values()):
        raise SystemExit(f"{path}: the store line must give integer values")
    return store


class Shot:
    def __init__(self, path: pathlib.Path):
        self.name = path.stem
        self.options: list[str] = []
        self.width = DEFAULT_WIDTH
        self.feed = None  # None, "apps" or "empty"
        self.store: dict[str, int] = {}
        self.stand_ins: list[tuple[str, str]] = []
        self.script = path.read_text(encoding="utf-8")
        for line in self.script.splitlines():
            if not line.startswith("#!"):
                continue
            words = line[2:].split()
            if words[:1] == ["width"] and len(words) == 2:
                self.width = int(words[1])
            elif words in (["feed"], ["feed", "empty"]):
                self.feed = words[1] if len(words) == 2 else "apps"
            elif words[:1] == ["store"] and len(words) > 1:
                self.store = parse_store(path, line[2:].split(None, 1)[1].strip())
            elif words[:1] == ["stand-in"] and len(words) == 3:
                self.stand_ins.append((words[1], words[2]))
            elif words and words[0].startswith("--"):
                self.options += words
            elif words:
                raise SystemExit(f"{path}: unknown set-up line: {line}")
        if "$SHOT" not in self.script:
            raise SystemExit(f"{path}: no \"screenshot $SHOT\" line")


def shots(names: list[str]) -> list[Shot]:
    found = sorted(SCRIPTS.glob("*.replay"))
    if names:
        found = [p for p in found if p.stem in names]
    return [Shot(p) for p in found]


def sheets(names: list[str]) -> list[tuple[str, str, int]]:
    listed = []
    list_file = SCRIPTS / "sheets.txt"
    if list_file.exists():
        for line in list_file.read_text(encoding="utf-8").splitlines():
            words = line.split("#", 1)[0].split()
            if words:
                name, sheet, width = words
                listed.append((name, sheet, int(width)))
    return [s for s in listed if not names or s[0] in names]


def scaled(picture: Image.Image, width: int) -> Image.Image:
    height = round(picture.height * width / picture.width)
    small = picture.convert("RGB").resize((width, height), Image.LANCZOS)
    # A palette keeps the committed files small.
    return small.quantize(colors=256, method=Image.MEDIANCUT, dither=Image.Dither.NONE)


class FeedServer:
    """The more-games feed on a loopback port, icons taken from the generated assets."""

    def __init__(self, assets: pathlib.Path, folder: pathlib.Path, empty: bool):
        folder.mkdir(parents=True, exist_ok=True)
        handler = functools.partial(QuietHandler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        base = f"http://127.0.0.1:{self.server.server_address[1]}"
        apps = []
        for n, (name, picture) in enumerate([] if empty else FEED_APPS, 1):
            icon = f"shot-icon-{n}.png"
            shutil.copyfile(assets / picture, folder / icon)
            apps.append({"name": name, "icon": f"{base}/{icon}", "url": "https://example.org/"})
        (folder / "feed.json").write_text(json.dumps({"apps": apps}), encoding="utf-8")
        self.url = f"{base}/feed.json"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


def stand_in_look(picture: pathlib.Path, canvas: tuple[int, int], out: pathlib.Path):
    """The picture alone, half the canvas high, centred a little below the middle."""
    width, height = canvas
    look = Image.new("RGBA", canvas, (0, 0, 0, 0))
    with Image.open(picture) as art:
        art = art.convert("RGBA")
        high = height // 2
        art = art.resize((max(1, round(art.width * high / art.height)), high), Image.LANCZOS)
        look.alpha_composite(art, ((width - art.width) // 2, height * 55 // 100 - high // 2))
    look.save(out)


def prepare_writable(shot: Shot, writable: pathlib.Path, assets: pathlib.Path):
    writable.mkdir(parents=True)
    if shot.store:
        (writable / "keyvalues.json").write_text(json.dumps(shot.store), encoding="utf-8")
    device = shot.options[shot.options.index("--device") + 1] if "--device" in shot.options \
        else "iphone4"
    for name, picture in shot.stand_ins:
        stand_in_look(assets / picture, CANVAS[device], writable / name)


def take(shot: Shot, player: pathlib.Path, resources: pathlib.Path | None,
         out: pathlib.Path, work: pathlib.Path) -> bool:
    run_dir = work / shot.name
    run_dir.mkdir()
    picture = run_dir / "shot.png"
    script = run_dir / "script.replay"
    script.write_text(shot.script.replace("$SHOT", str(picture)), encoding="utf-8")
    root = resources or player.parent.parent.parent / "resources"
    prepare_writable(shot, run_dir / "writable", root / "assets" / "iPhone")
    command = [str(player), "--headless", "--writable", str(run_dir / "writable"),
               "--script", str(script), *shot.options]
    if resources:
        command += ["--resources", str(resources)]
    server = None
    if shot.feed:
        server = FeedServer(root / "assets" / "iPhone", run_dir / "feed", shot.feed == "empty")
        command += ["--realtime", "--more-games-url", server.url]
    try:
        result = subprocess.run(command, capture_output=True, text=True, timeout=300)
    finally:
        if server:
            server.close()
    if result.returncode != 0 or not picture.exists():
        print(f"screenshots: {shot.name} failed (exit {result.returncode})\n{result.stdout}",
              file=sys.stderr)
        return False
    with Image.open(picture) as taken:
        scaled(taken, shot.width).save(out / f"{shot.name}.png", optimize=True)
    print(f"screenshots: {shot.name}.png")
    return True


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--player", required=True, type=pathlib.Path)
    ap.add_argument("--resources", type=pathlib.Path, help="folder holding assets/iPhone")
    ap.add_argument("--sheets", type=pathlib.Path, help="the asset generator's contact sheets")
    ap.add_argument("--out", required=True, type=pathlib.Path)
    ap.add_argument("names", nargs="*", help="only these shots")
    args = ap.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    ok = True
    with tempfile.TemporaryDirectory(prefix="safari-shots-") as work:
        for shot in shots(args.names):
            ok &= take(shot, args.player, args.resources, args.out, pathlib.Path(work))
    for name, sheet, width in sheets(args.names):
        if not args.sheets:
            print(f"screenshots: {name} needs --sheets", file=sys.stderr)
            ok = False
            continue
        with Image.open(args.sheets / f"{sheet}.png") as picture:
            scaled(picture, width).save(args.out / f"{name}.png", optimize=True)
        print(f"screenshots: {name}.png")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

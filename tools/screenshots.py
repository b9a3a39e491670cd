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
    #! store JSON           the writable folder starts with this key-value store file (a
                            journey already under way, e.g. {"STEP_INDEX": 8})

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

# The local feed: app names and the generated pictures that serve as their icons.
FEED_APPS = [
    ("Lion Wash", "map/lion/1.png"),
    ("Zebra Dress-Up Party", "map/zebra/1.png"),
    ("Hippo Caf\u00e9", "map/hippo/1.png"),
    ("Giraffe Road", "map/giraffe/1.png"),
]


class Shot:
    def __init__(self, path: pathlib.Path):
        self.name = path.stem
        self.options: list[str] = []
        self.width = DEFAULT_WIDTH
        self.feed = None  # None, "apps" or "empty"
        self.store = None  # the key-value store file's text to start from, or None
        self.script = path.read_text(encoding="utf-8")
        for line in self.script.splitlines():
            if not line.startswith("#!"):
                continue
            words = line[2:].split()
            if words[:1] == ["width"] and len(words) == 2:
                self.width = int(words[1])
            elif words[:1] == ["store"] and len(words) > 1:
                self.store = line[2:].split(None, 1)[1].strip()
                try:
                    json.loads(self.store)
                except ValueError as error:
                    raise SystemExit(f"{path}: the store is not JSON: {error}") from None
            elif words in (["feed"], ["feed", "empty"]):
                self.feed = words[1] if len(words) == 2 else "apps"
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


def take(shot: Shot, player: pathlib.Path, resources: pathlib.Path | None,
         out: pathlib.Path, work: pathlib.Path) -> bool:
    run_dir = work / shot.name
    run_dir.mkdir()
    picture = run_dir / "shot.png"
    script = run_dir / "script.replay"
    script.write_text(shot.script.replace("$SHOT", str(picture)), encoding="utf-8")
    if shot.store is not None:
        (run_dir / "writable").mkdir()
        (run_dir / "writable" / "keyvalues.json").write_text(shot.store + "\n", encoding="utf-8")
    command = [str(player), "--headless", "--writable", str(run_dir / "writable"),
               "--script", str(script), *shot.options]
    if resources:
        command += ["--resources", str(resources)]
    server = None
    if shot.feed:
        root = resources or player.parent.parent.parent / "resources"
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

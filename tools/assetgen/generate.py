#!/usr/bin/env python3
"""Generates the game's assets into OUT (the folder the game searches as "assets/iPhone").

    generate.py --out build/resources/assets/iPhone [--jobs N] [--force]

Pictures come from the recipe modules in pictures/ (each exposes `pictures()`); they are rendered
with rsvg-convert in parallel. Atlas frames are packed into ".pvr.ccz" + ".plist". Particle
descriptions come from particles.py. Sounds, fonts and "app.csv" come from sound_gen.py when it
exists. Work is incremental: a stamp file keeps a hash of every output's inputs, so only changed
recipes are rendered again, and the same inputs always give the same bytes. At the end every path
of the manifests (assets/manifest/*.txt) must exist, or the run fails.
"""
from __future__ import annotations

import argparse
import hashlib
import importlib.util
import io
import json
import multiprocessing
import os
import pathlib
import shutil
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import manifest  # noqa: E402
from jobs import default_jobs  # noqa: E402
import particles  # noqa: E402
from model import AtlasFrame, Picture  # noqa: E402

# Bump when the way outputs are made changes (renderer options, packer, plist layout).
GENERATOR_VERSION = "1"
STAMP_NAME = ".assetgen-stamps.json"


def log(msg: str) -> None:
    print(f"assetgen: {msg}", flush=True)


class GenerationError(Exception):
    pass


# --- Collecting recipes -------------------------------------------------------------------------


def load_recipe_modules(folder: pathlib.Path):
    mods = []
    for f in sorted(folder.glob("*.py")):
        if f.name.startswith("_"):
            continue
        spec = importlib.util.spec_from_file_location(f"pictures.{f.stem}", f)
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        mods.append(mod)
    return mods


def collect(mods) -> tuple[dict[str, Picture], dict[str, dict[str, Picture]]]:
    """Returns (pictures by path, atlases: plist path -> frame name -> picture)."""
    pictures: dict[str, Picture] = {}
    atlases: dict[str, dict[str, Picture]] = {}
    owner: dict[str, str] = {}
    for mod in mods:
        if not hasattr(mod, "pictures"):
            continue
        for key, item in mod.pictures().items():
            if isinstance(item, AtlasFrame):
                full = f"{item.atlas}:{key}"
                if full in owner:
                    raise GenerationError(f"{full} made by both {owner[full]} and {mod.__name__}")
                owner[full] = mod.__name__
                atlases.setdefault(item.atlas, {})[key] = item.picture
            elif isinstance(item, Picture):
                if key in owner:
                    raise GenerationError(f"{key} made by both {owner[key]} and {mod.__name__}")
                owner[key] = mod.__name__
                pictures[key] = item
            else:
                raise GenerationError(f"{mod.__name__}: {key} is neither Picture nor AtlasFrame")
            if item_size_bad(item):
                raise GenerationError(f"{mod.__name__}: {key} has an empty size")
    return pictures, atlases


def item_size_bad(item) -> bool:
    pic = item.picture if isinstance(item, AtlasFrame) else item
    return pic.width <= 0 or pic.height <= 0


# --- Rendering ----------------------------------------------------------------------------------


def picture_hash(path: str, pic: Picture) -> str:
    h = hashlib.sha256()
    for part in (GENERATOR_VERSION, path, str(pic.width), str(pic.height), pic.svg):
        h.update(part.encode("utf-8"))
        h.update(b"\0")
    return h.hexdigest()


def render_png(pic: Picture) -> bytes:
    try:
        proc = subprocess.run(
            ["rsvg-convert", "-f", "png", "-w", str(pic.width), "-h", str(pic.height)],
            input=pic.svg.encode("utf-8"), capture_output=True, check=False)
    except FileNotFoundError as e:
        raise GenerationError("rsvg-convert not found (Debian package librsvg2-bin)") from e
    if proc.returncode != 0 or not proc.stdout.startswith(b"\x89PNG"):
        raise GenerationError(proc.stderr.decode("utf-8", "replace").strip() or "no PNG output")
    return proc.stdout


def encode(path: str, png: bytes) -> bytes:
    if path.lower().endswith((".jpg", ".jpeg")):
        from PIL import Image
        im = Image.open(io.BytesIO(png)).convert("RGBA")
        flat = Image.new("RGB", im.size, (255, 255, 255))
        flat.paste(im, mask=im.split()[3])
        buf = io.BytesIO()
        flat.save(buf, "JPEG", quality=92, optimize=True)
        return buf.getvalue()
    return png


def _render_job(job):
    path, pic = job
    try:
        return path, encode(path, render_png(pic)), None
    except Exception as e:  # reported by the parent with the path
        return path, None, str(e)


def write_atomic(target: pathlib.Path, data: bytes) -> None:
    target.parent.mkdir(parents=True, exist_ok=True)
    tmp = target.with_name(target.name + ".tmp")
    tmp.write_bytes(data)
    os.replace(tmp, target)


# --- The run ------------------------------------------------------------------------------------


class Generator:
    def __init__(self, out: pathlib.Path, jobs: int, force: bool):
        self.out = out
        self.jobs = jobs
        self.force = force
        self.stamp_file = out / STAMP_NAME
        self.old = {} if force else self._read_stamps()
        self.new: dict[str, str] = {}

    def _read_stamps(self) -> dict:
        try:
            return json.loads(self.stamp_file.read_text())
        except (OSError, ValueError):
            return {}

    def _save_stamps(self) -> None:
        merged = {**self.old, **self.new}
        write_atomic(self.stamp_file, json.dumps(merged, sort_keys=True, indent=0).encode())

    def up_to_date(self, key: str, digest: str, files) -> bool:
        return self.old.get(key) == digest and all((self.out / f).exists() for f in files)

    def pictures(self, pics: dict[str, Picture]) -> None:
        todo = []
        for path, pic in sorted(pics.items()):
            digest = picture_hash(path, pic)
            if self.up_to_date(path, digest, [path]):
                self.new[path] = digest
            else:
                todo.append((path, pic, digest))
        log(f"{len(pics)} pictures, {len(todo)} to render")
        if not todo:
            return
        digests = {p: d for p, _, d in todo}
        errors = []
        started = time.monotonic()
        with multiprocessing.Pool(self.jobs) as pool:
            done = 0
            # Biggest first keeps the workers busy to the end.
            jobs = sorted(((p, pic) for p, pic, _ in todo), key=lambda j: -j[1].width * j[1].height)
            for path, data, err in pool.imap_unordered(_render_job, jobs, chunksize=1):
                done += 1
                if err:
                    errors.append(f"{path}: {err}")
                    continue
                write_atomic(self.out / path, data)
                self.new[path] = digests[path]
                if done % 50 == 0 or done == len(todo):
                    log(f"  rendered {done}/{len(todo)} ({time.monotonic() - started:.1f} s)")
        self._save_stamps()
        if errors:
            raise GenerationError("rendering failed:\n  " + "\n  ".join(errors))

    def atlases(self, atlases: dict[str, dict[str, Picture]]) -> None:
        import texture_pack
        from PIL import Image
        for plist, frames in sorted(atlases.items()):
            if not plist.endswith(".plist"):
                raise GenerationError(f"atlas name {plist} must end in .plist")
            texture = plist[: -len(".plist")] + ".pvr.ccz"
            h = hashlib.sha256(f"atlas {GENERATOR_VERSION} {plist}".encode())
            for name in sorted(frames):
                h.update(picture_hash(name, frames[name]).encode())
            digest = h.hexdigest()
            if self.up_to_date(plist, digest, [plist, texture]):
                self.new[plist] = digest
                continue
            log(f"packing {plist} ({len(frames)} frames)")
            with multiprocessing.Pool(self.jobs) as pool:
                results = pool.map(_render_job, sorted(frames.items()))
            images = {}
            for name, data, err in results:
                if err:
                    raise GenerationError(f"{plist}:{name}: {err}")
                images[name] = Image.open(io.BytesIO(data)).convert("RGBA")
            plist_data, ccz = texture_pack.atlas_files(plist, images)
            write_atomic(self.out / texture, ccz)
            write_atomic(self.out / plist, plist_data)
            self.new[plist] = digest
        self._save_stamps()

    def particle_files(self) -> None:
        for path in sorted(particles.PARTICLES):
            write_atomic_if_changed(self.out / path, particles.plist_bytes(path))
        log(f"{len(particles.PARTICLES)} particle descriptions")

    def sounds(self) -> bool:
        f = HERE / "sound_gen.py"
        if not f.exists():
            log("sound_gen.py not present yet: no sounds, fonts or app.csv generated")
            return False
        spec = importlib.util.spec_from_file_location("sound_gen", f)
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        log("sounds, fonts and app.csv (sound_gen)")
        mod.generate(self.out, self.jobs)
        return True


def write_atomic_if_changed(target: pathlib.Path, data: bytes) -> None:
    if target.exists() and target.read_bytes() == data:
        return
    write_atomic(target, data)


def verify(out: pathlib.Path, pictures: dict, atlases: dict, with_sounds: bool) -> list[str]:
    """Every manifest path must have been produced; returns the problems found."""
    problems = []
    listed = set()
    for e in manifest.read_all(manifest.PICTURE_MANIFESTS):
        where = f"{e.manifest}:{e.line}"
        if e.frame is not None:
            listed.add(f"{e.path}:{e.frame}")
            if e.frame not in atlases.get(e.path, {}):
                problems.append(f"{where}: no recipe makes frame {e.frame} of {e.path}")
        else:
            listed.add(e.path)
            if e.path not in pictures and e.path not in particles.textures():
                problems.append(f"{where}: no recipe makes {e.path}")
            elif not (out / e.path).exists():
                problems.append(f"{where}: {e.path} was not written")
    for e in manifest.read_all(manifest.PARTICLE_MANIFESTS):
        listed.add(e.path)
        if e.path not in particles.PARTICLES:
            problems.append(f"{e.manifest}:{e.line}: no particle description {e.path}")
    if with_sounds:
        for e in manifest.read_all(manifest.SOUND_MANIFESTS):
            if not (out / e.path).exists():
                problems.append(f"{e.manifest}:{e.line}: {e.path} was not produced")
    unlisted = sorted(set(pictures) - listed - particles.textures()) + sorted(
        f"{a}:{f}" for a, fr in atlases.items() for f in fr if f"{a}:{f}" not in listed)
    for u in unlisted:
        log(f"warning: {u} is made but listed in no manifest")
    return problems


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", required=True, type=pathlib.Path)
    ap.add_argument("--jobs", type=int, default=default_jobs())
    ap.add_argument("--force", action="store_true", help="ignore the stamps, regenerate all")
    ap.add_argument("--no-sounds", action="store_true", help="skip sound_gen")
    ap.add_argument("--stamp", type=pathlib.Path, help="file touched after a successful run")
    args = ap.parse_args(argv)
    if shutil.which("rsvg-convert") is None:
        log("error: rsvg-convert not found; install librsvg2-bin (make deps)")
        return 1
    started = time.monotonic()
    out = args.out.resolve()
    out.mkdir(parents=True, exist_ok=True)
    try:
        pics, atlases = collect(load_recipe_modules(HERE / "pictures"))
        missing_textures = particles.textures() - set(pics)
        if missing_textures:
            raise GenerationError(f"particle textures without a recipe: {sorted(missing_textures)}")
        gen = Generator(out, max(1, args.jobs), args.force)
        gen.pictures(pics)
        gen.atlases(atlases)
        gen.particle_files()
        with_sounds = False if args.no_sounds else gen.sounds()
        problems = verify(out, pics, atlases, with_sounds)
    except GenerationError as e:
        log(f"error: {e}")
        return 1
    if problems:
        log(f"error: {len(problems)} manifest paths missing:")
        for p in problems:
            print(f"  {p}", flush=True)
        return 1
    if args.stamp:
        args.stamp.parent.mkdir(parents=True, exist_ok=True)
        args.stamp.write_text("ok\n")
    log(f"done in {time.monotonic() - started:.1f} s -> {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

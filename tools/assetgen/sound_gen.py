#!/usr/bin/env python3
"""Generates the game's sounds, music, fonts and configuration table.

    generate(out_root, jobs)   writes everything under out_root (the "assets/iPhone" tree)
    python3 sound_gen.py --out DIR [--jobs N]

Each output keeps a stamp of its recipe's inputs (recipe, generator code, tool versions)
under out_root/.stamps/sound; only outputs whose stamp differs are made again. Outputs are
written atomically and the same inputs give the same bytes.
"""
import argparse
import hashlib
import shutil
import subprocess
import sys
import time
from concurrent.futures import ProcessPoolExecutor, as_completed
from pathlib import Path

HERE = Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

import sound_speech  # noqa: E402
import sound_voice_check  # noqa: E402
from jobs import default_jobs  # noqa: E402
from sound_build import STAMPS, Job, build, stamp_file  # noqa: E402
from sound_data import data_files  # noqa: E402
from sound_recipes import read_all  # noqa: E402

ROOT = HERE.parent.parent
SOUND_DIR = ROOT / "assets" / "sound"
MANIFEST_DIR = ROOT / "assets" / "manifest"
# changing them changes no output
NOT_RECIPE_CODE = {"sound_tests.py", "sound_report.py", "sound_voice_check.py"}
VOICE_CHECK_STAMP = STAMPS / "voice-check.stamp"


def read_manifest(path: Path) -> list[str]:
    return [line for line in path.read_text(encoding="utf-8").splitlines()
            if line and not line.startswith("#")]


def _tool_versions(voice: str) -> str:
    tools = [["sox", "--version"], ["lame", "--version"], ["espeak-ng", "--version"]]
    if voice == "festival":
        tools.append(["festival", "--version"])
    out = [f"voice {voice}"]
    for args in tools:
        if shutil.which(args[0]) is None:
            raise FileNotFoundError(f"{args[0]} is not installed: run tools/install-deps.sh "
                                    "(packages in tools/deps/sounds.txt)")
        proc = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        out.append(proc.stdout.decode(errors="replace").splitlines()[0] if proc.stdout else "")
    return "\n".join(out)


def _code_digest() -> str:
    h = hashlib.sha256()
    for p in sorted(HERE.glob("sound_*.py")):
        if p.name not in NOT_RECIPE_CODE:
            h.update(p.name.encode() + b"\0" + p.read_bytes())
    return h.hexdigest()


def plan() -> list[Job]:
    """Every output with its inputs' digest; checks the recipes against the manifests."""
    recipes = read_all(SOUND_DIR)
    copies = data_files(SOUND_DIR)
    check(recipes.paths(), read_manifest(MANIFEST_DIR / "sounds.txt"), "sounds.txt")
    check([c.path for c in copies], read_manifest(MANIFEST_DIR / "data.txt"), "data.txt")
    voice = sound_speech.engine()
    if voice != "festival":
        print(f"sound: festival or its voice is not installed ({sound_speech.FESTIVAL_PACKAGES}): "
              "the spoken lines are made with espeak-ng", flush=True)
    common = _code_digest() + _tool_versions(voice)
    jobs = []
    for recipe in (*recipes.tracks, *recipes.effects, *recipes.speech):
        key = hashlib.sha256((common + repr(recipe)).encode()).hexdigest()
        jobs.append(Job(recipe.path, recipe, key))
    for c in copies:
        src = Path(c.source)
        if not src.is_file():
            hint = f" (install the Debian package {c.package})" if c.package else ""
            raise FileNotFoundError(f"{c.source} is missing{hint}")
        key = hashlib.sha256(repr(c).encode() + src.read_bytes()).hexdigest()
        jobs.append(Job(c.path, c, key))
    return jobs


def check(made: list[str], listed: list[str], name: str) -> None:
    missing = sorted(set(listed) - set(made))
    extra = sorted(set(made) - set(listed))
    if missing or extra:
        raise ValueError(f"assets/manifest/{name} and the recipes disagree: "
                         f"no recipe for {missing}, not in the manifest {extra}")


def _up_to_date(out_root: Path, job: Job) -> bool:
    stamp = stamp_file(out_root, job.path)
    try:
        return (out_root / job.path).is_file() and stamp.read_text().split("\n")[0] == job.key
    except OSError:
        return False


def _prune(out_root: Path, jobs: list[Job]) -> None:
    """Removes outputs of recipes that no longer exist (known by their stamps)."""
    current = {job.path for job in jobs}
    stamps = out_root / STAMPS
    if not stamps.is_dir():
        return
    for stamp in stamps.glob("*.stamp"):
        lines = stamp.read_text().split("\n")
        if len(lines) > 1 and lines[1] and lines[1] not in current:
            (out_root / lines[1]).unlink(missing_ok=True)
            stamp.unlink()
            print(f"sound: removed {lines[1]}", flush=True)


def generate(out_root: Path, jobs: int, only: set[str] | None = None) -> None:
    """Makes every output whose stamp is stale, then checks the spoken lines; `only` limits
    the run to some paths (and checks nothing)."""
    made = _make_files(Path(out_root), jobs, only)
    if only is None:
        check_voices(Path(out_root), jobs, made)


def _make_files(out_root: Path, jobs: int, only: set[str] | None) -> list[Job]:
    """Makes every output whose stamp is stale; returns the jobs of every output."""
    start = time.monotonic()
    todo_all = plan()
    if only is None:
        _prune(out_root, todo_all)
    else:
        unknown = only - {job.path for job in todo_all}
        if unknown:
            raise ValueError(f"no recipe makes {sorted(unknown)}")
        todo_all = [job for job in todo_all if job.path in only]
    todo = [job for job in todo_all if not _up_to_date(out_root, job)]
    print(f"sound: {len(todo_all) - len(todo)} of {len(todo_all)} files up to date, "
          f"making {len(todo)} with {jobs} jobs", flush=True)
    if not todo:
        return todo_all
    failures = []
    with ProcessPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = {pool.submit(build, job, str(out_root)): job for job in todo}
        for done, future in enumerate(as_completed(futures), 1):
            job = futures[future]
            try:
                path, seconds = future.result()
                print(f"sound: [{done}/{len(todo)}] {path} ({seconds:.1f} s)", flush=True)
            except Exception as err:  # report every failure, then fail the run
                failures.append(job.path)
                print(f"sound: [{done}/{len(todo)}] FAILED {job.path}: {err}", flush=True)
    if failures:
        raise RuntimeError(f"sound generation failed for {len(failures)} files: {failures}")
    print(f"sound: done in {time.monotonic() - start:.1f} s", flush=True)
    return todo_all


def check_voices(out_root: Path, jobs: int, jobs_made: list[Job]) -> None:
    """Checks the spoken lines of voices.txt (sound_voice_check) unless they and the checks
    are as they were at the last check that passed; raises when a line fails."""
    lines = list(read_all(SOUND_DIR).speech)
    voice = sound_speech.engine()
    keys = {job.path: job.key for job in jobs_made}
    digest = hashlib.sha256(voice.encode() + (HERE / "sound_voice_check.py").read_bytes())
    for line in lines:
        digest.update(f"{line.path}\0{keys.get(line.path, '')}\n".encode())
    stamp = out_root / VOICE_CHECK_STAMP
    if stamp.is_file() and stamp.read_text().strip() == digest.hexdigest():
        return
    start = time.monotonic()
    problems = sound_voice_check.check(out_root, lines, voice, jobs,
                                       log=lambda text: print(text, flush=True))
    if problems:
        raise RuntimeError("spoken lines failed their checks:\n  " + "\n  ".join(problems))
    stamp.parent.mkdir(parents=True, exist_ok=True)
    stamp.write_text(digest.hexdigest() + "\n")
    print(f"sound: spoken lines checked in {time.monotonic() - start:.1f} s", flush=True)


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=Path, help="asset root (assets/iPhone)")
    parser.add_argument("--jobs", type=int, default=default_jobs())
    args = parser.parse_args(argv)
    try:
        generate(args.out, args.jobs)
    except Exception as err:
        print(f"sound: error: {err}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

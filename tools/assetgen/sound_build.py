"""One output of the sound generator and the worker that makes it.

Kept apart from sound_gen so that the worker processes find `build` and `Job` by an
importable module name, however the driver loaded sound_gen.
"""
import hashlib
import os
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

import sound_audio as audio
import sound_effects
import sound_music
import sound_speech
from sound_data import Copy
from sound_recipes import Effect, Speech, Track

STAMPS = Path(".stamps") / "sound"
VOICE_KBPS = 96
MUSIC_KBPS = 128


@dataclass(frozen=True)
class Job:
    path: str
    recipe: object  # Speech | Effect | Track | Copy
    key: str        # digest of everything the output depends on


def stamp_file(out_root: Path, path: str) -> Path:
    return out_root / STAMPS / (hashlib.sha1(path.encode()).hexdigest() + ".stamp")


def _atomic_write(target: Path, data: bytes) -> None:
    target.parent.mkdir(parents=True, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=target.parent, prefix=".tmp-")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.replace(tmp, target)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def render_bytes(recipe) -> bytes:
    """The finished file content of one recipe."""
    if isinstance(recipe, Copy):
        return Path(recipe.source).read_bytes()
    if isinstance(recipe, Speech):
        buf, loop, kbps = sound_speech.speak(recipe), False, VOICE_KBPS
    elif isinstance(recipe, Effect):
        (buf, loop), kbps = sound_effects.render(recipe), VOICE_KBPS
    elif isinstance(recipe, Track):
        buf, loop, kbps = sound_music.render(recipe), True, MUSIC_KBPS
    else:
        raise TypeError(f"no renderer for {recipe!r}")
    buf = audio.normalise(buf, limit=not loop)
    with tempfile.TemporaryDirectory(prefix="sound-") as tmp:
        wav, mp3 = Path(tmp) / "out.wav", Path(tmp) / "out.mp3"
        audio.write_wav16(buf, wav)
        audio.encode_mp3(wav, mp3, kbps)
        # MP3 coding moves the level of short, sharp sounds by a dB or two: measure what a
        # player decodes and correct once, keeping the decoded peaks below the ceiling.
        decoded = audio.load(mp3, file_type="mp3")
        correction = min(audio.TARGET_DB - audio.loudness_db(decoded),
                         audio.CEILING_DB + 0.5 - audio.db(audio.peak(decoded)))
        if abs(correction) > 0.2:
            audio.write_wav16(audio.scale(buf, 10 ** (correction / 20.0)), wav)
            audio.encode_mp3(wav, mp3, kbps)
        return mp3.read_bytes()


def build(job: Job, out_root: str) -> tuple[str, float]:
    start = time.monotonic()
    root = Path(out_root)
    _atomic_write(root / job.path, render_bytes(job.recipe))
    _atomic_write(stamp_file(root, job.path), f"{job.key}\n{job.path}\n".encode())
    return job.path, time.monotonic() - start



"""Spoken lines: espeak-ng speaks the words, sox shapes the voice of the style."""
import tempfile
from array import array
from pathlib import Path

from sound_audio import fade_ends, load, run, trim
from sound_recipes import Speech


def speak(line: Speech) -> array:
    with tempfile.TemporaryDirectory(prefix="speech-") as tmp:
        wav = Path(tmp) / "speech.wav"
        run(["espeak-ng", *line.style.espeak, "-w", str(wav), "--stdin"],
            stdin=line.text.encode("utf-8"))
        # espeak-ng speaks close to full scale: leave room for the style's boosts
        buf = load(wav, ["gain", "-6", *line.style.effects])
    return fade_ends(trim(buf))

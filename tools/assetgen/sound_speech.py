"""Spoken lines: festival with its HMM voice speaks the words (espeak-ng when festival or the
voice is not installed), sox shapes the voice of the style.

The festival voice takes the style's rate; its pitch is raised by sox, as the HMM voice keeps
its own melody. espeak-ng takes the style's espeak-ng arguments, which hold its pitch and speed.
"""
import os
import shutil
import tempfile
from array import array
from pathlib import Path

from sound_audio import ToolError, fade_ends, load, run, trim
from sound_recipes import Speech

FESTIVAL_VOICE = "cmu_us_slt_arctic_hts"
FESTIVAL_VOICE_DIR = Path("/usr/share/festival/voices/us") / FESTIVAL_VOICE
FESTIVAL_PACKAGES = "festival festvox-us-slt-hts"
# A run of this many samples at full scale in the speaker's own wave is clipping.
CLIPPED_RUN = 3


def engine() -> str:
    """The voice the lines are made with: "festival", or "espeak-ng" when it is missing or
    when SAFARI_SPEECH=espeak-ng asks for the fallback."""
    if os.environ.get("SAFARI_SPEECH") == "espeak-ng":
        return "espeak-ng"
    if shutil.which("text2wave") and (FESTIVAL_VOICE_DIR / "festvox").is_dir():
        return "festival"
    return "espeak-ng"


def _scheme_string(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def festival_setup(line: Speech) -> str:
    """The festival commands run before the words: the voice, its rate and the line's own
    pronunciations."""
    out = [f"(voice_{FESTIVAL_VOICE})",
           f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {line.style.rate:g}))))']
    for word, syllables in line.lexicon:
        sylls = " ".join("((%s) %d)" % (" ".join(s), 1 if i == 0 else 0)
                         for i, s in enumerate(syllables))
        out.append(f"(lex.add.entry '({_scheme_string(word)} nil ({sylls})))")
    return "\n".join(out) + "\n"


def _clipped(raw: array) -> bool:
    run_length = 0
    for v in raw:
        run_length = run_length + 1 if abs(v) >= 0.999 else 0
        if run_length >= CLIPPED_RUN:
            return True
    return False


def speak(line: Speech, voice: str | None = None) -> array:
    voice = voice or engine()
    with tempfile.TemporaryDirectory(prefix="speech-") as tmp:
        wav = Path(tmp) / "speech.wav"
        if voice == "festival":
            setup, words = Path(tmp) / "setup.scm", Path(tmp) / "words.txt"
            setup.write_text(festival_setup(line), encoding="utf-8")
            words.write_text(line.text + "\n", encoding="utf-8")
            run(["text2wave", "-eval", str(setup), str(words), "-o", str(wav)])
            pitch = ["pitch", str(line.style.pitch)] if line.style.pitch else []
        else:
            run(["espeak-ng", *line.style.espeak, "-w", str(wav), "--stdin"],
                stdin=line.text.encode("utf-8"))
            pitch = []
        if _clipped(load(wav)):
            raise ToolError(f"{voice} clips speaking {line.text!r}")
        # both speak close to full scale: leave room for the style's boosts
        buf = load(wav, ["gain", "-6", *pitch, *line.style.effects])
    return fade_ends(trim(buf))

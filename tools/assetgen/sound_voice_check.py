"""Checks of the spoken lines of voices.txt, as a player decodes them from their MP3s:

- the line sounds: its loudness is well above silence (its speaker did not clip either:
  sound_speech refuses a clipped wave while speaking);
- its speech (silence at both ends trimmed) lasts what its syllables need at its style's rate,
  within bounds, so a voice that drops or drawls words shows;
- its words are the ones written: pocketsphinx (Debian pocketsphinx, pocketsphinx-en-us) hears
  the line back over the vocabulary of voices.txt, and the sounds it heard are compared with
  the sounds of the written words;
- every story ends inside the window its scene leaves it (STORY_WINDOWS).

sound_gen runs them after every generation that changed a spoken line.
"""
import difflib
import re
import shutil
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

import sound_audio as audio
from sound_recipes import Speech, words_of

# When each story is cut, in seconds from the moment it starts to play.
# A care level (stations 1, 3, 7, 9) and a dress-up level (5, 10) play their story 1 s after
# entering and stop it when the story card has closed: the card closes itself 6 s after it
# opened and then slides out for 1.5 s and goes 0.1 s later, at 7.6 s.
_CARD_WINDOW = 7.6 - 1.0
# A minigame (2, 4, 6, 8) lets its story play on, but the count-down starts when the card has
# gone (7.6 s) and says "Three!" half a second later: the story must be over by then.
_MINIGAME_WINDOW = 7.6 + 0.5 - 1.0
STORY_WINDOWS = {
    **{f"sfx/stories/{n}.mp3": _CARD_WINDOW for n in (1, 3, 5, 7, 9, 10)},
    **{f"sfx/stories/{n}.mp3": _MINIGAME_WINDOW for n in (2, 4, 6, 8)},
}
# The final show's story (11) plays alone: no window.

SILENT_DB = -40.0           # gated loudness below this is no speech
TRIM_DB = -45.0             # speech starts and ends where the wave passes this level
# Seconds a syllable takes, festival's voice at rate 1 and espeak-ng at 175 words a minute, and
# the bounds around what a line's syllables need: a line may run from LOW to HIGH times that,
# plus SLACK for its first and last sounds.
SYLLABLE_S = {"festival": 0.235, "espeak-ng": 0.27}
LOW, HIGH, SLACK_S = 0.55, 1.7, 0.35
# Share of the written words' sounds that must be heard back, in order: the recogniser mishears
# a lone short word more often than it loses the thread of a sentence.
MIN_HEARD = {"short": 0.4, "long": 0.55}
SHORT_WORDS = 3

SPHINX_MODEL = Path("/usr/share/pocketsphinx/model/en-us")
SPHINX_RATE = 16000


@dataclass(frozen=True)
class Measure:
    loudness_db: float
    speech_s: float   # from the first to the last sound
    end_s: float      # from the file's start to the last sound


def measure(path: Path) -> Measure:
    buf = audio.load(path, file_type="mp3")
    t = 10 ** (TRIM_DB / 20.0)
    first = next((i for i, v in enumerate(buf) if abs(v) > t), 0)
    last = next((i for i in range(len(buf) - 1, -1, -1) if abs(buf[i]) > t), -1)
    return Measure(audio.loudness_db(buf), (last - first + 1) / audio.RATE,
                   (last + 1) / audio.RATE)


_VOWELS = {"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER", "EY", "IH", "IY", "OW", "OY", "UH", "UW"}


def syllables(word: str, dictionary: dict[str, list[str]]) -> int:
    """Syllables of a word: its dictionary vowels, else its groups of vowel letters."""
    phones = dictionary.get(word)
    if phones:
        return max(1, sum(1 for p in phones if p[:2] in _VOWELS))
    return max(1, len(re.findall(r"[aeiouy]+", word)) - (word.endswith("e") and len(word) > 3))



def length_bounds(line: Speech, voice: str, dictionary: dict[str, list[str]]) -> tuple[float, float]:
    count = sum(syllables(w, dictionary) for w in words_of(line.text))
    if voice == "festival":
        rate = line.style.rate
    else:
        args = list(line.style.espeak)
        rate = float(args[args.index("-s") + 1]) / 175.0 if "-s" in args[:-1] else 1.0
    need = count * SYLLABLE_S[voice] / rate
    return LOW * need, HIGH * need + SLACK_S


# ------------------------------------------------------------------ hearing the words back

def recogniser_available() -> bool:
    return shutil.which("pocketsphinx_batch") is not None and (SPHINX_MODEL / "en-us").is_dir()


def read_dictionary() -> dict[str, list[str]]:
    """The recogniser's pronunciations, word -> phones (first variant, stress marks dropped)."""
    out: dict[str, list[str]] = {}
    path = SPHINX_MODEL / "cmudict-en-us.dict"
    if not path.is_file():
        return out
    for row in path.read_text(encoding="utf-8", errors="replace").splitlines():
        word, _, phones = row.partition(" ")
        if word and "(" not in word:
            out[word] = [re.sub(r"\d", "", p) for p in phones.split()]
    return out


def with_lexicon(dictionary: dict[str, list[str]], lines: list[Speech]) -> dict[str, list[str]]:
    """The dictionary and the pronunciations voices.txt gives festival (festival's phone
    names are the dictionary's, in lower case)."""
    out = dict(dictionary)
    for line in lines:
        for word, sylls in line.lexicon:
            out[word] = [p.upper() for s in sylls for p in s]
    return out


def heard_share(expected: str, heard: str, dictionary: dict[str, list[str]]) -> float:
    """The share of the written words' sounds found, in order, in the sounds heard."""
    def phones(text):
        out = []
        for w in words_of(text):
            out += dictionary.get(w, [w.upper()])
        return out
    want, got = phones(expected), phones(heard)
    if not want:
        return 1.0
    blocks = difflib.SequenceMatcher(None, want, got, autojunk=False).get_matching_blocks()
    return sum(b.size for b in blocks) / len(want)


def hear(files: list[Path], lines: list[Speech], dictionary: dict[str, list[str]],
         jobs: int, pitches: list[int] | None = None) -> list[str]:
    """What pocketsphinx hears in each file, over the words of `lines` in any order. A file
    is first lowered by its pitch (cents) when given: the recogniser knows adult voices."""
    vocabulary = sorted({w for line in lines for w in words_of(line.text)} & set(dictionary))
    with tempfile.TemporaryDirectory(prefix="voice-check-") as tmp:
        root = Path(tmp)
        (root / "words.dict").write_text(
            "".join(f"{w} {' '.join(dictionary[w])}\n" for w in vocabulary), encoding="utf-8")
        (root / "loop.gram").write_text(
            "#JSGF V1.0;\ngrammar voices;\npublic <line> = ( " + " | ".join(vocabulary) + " )* ;\n",
            encoding="utf-8")
        for i, f in enumerate(files):
            lower = ["speed", f"{-pitches[i]}c"] if pitches and pitches[i] else []
            audio.run(audio.SOX + ["-t", "mp3", str(f), "-t", "raw", "-e", "signed", "-b", "16",
                                   "-r", str(SPHINX_RATE), "-c", "1", str(root / f"{i}.raw"),
                                   *lower])
        jobs = max(1, min(jobs, len(files)))
        slices = [list(range(len(files)))[k::jobs] for k in range(jobs)]
        procs = []
        for k, part in enumerate(slices):
            (root / f"{k}.ctl").write_text("".join(f"{i}\n" for i in part))
            procs.append(subprocess.Popen(
                ["pocketsphinx_batch", "-hmm", str(SPHINX_MODEL / "en-us"),
                 "-dict", str(root / "words.dict"), "-jsgf", str(root / "loop.gram"),
                 "-adcin", "yes", "-adchdr", "0", "-cepdir", str(root), "-cepext", ".raw",
                 "-samprate", str(SPHINX_RATE), "-ctl", str(root / f"{k}.ctl"),
                 "-hyp", str(root / f"{k}.hyp")],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE))
        heard: dict[int, str] = {}
        for k, proc in enumerate(procs):
            _, err = proc.communicate()
            if proc.returncode != 0:
                raise audio.ToolError(f"pocketsphinx_batch failed: {err.decode(errors='replace')[-500:]}")
            for row in (root / f"{k}.hyp").read_text().splitlines():
                m = re.match(r"^(.*?)\s*\((\d+)(?: -?\d+)?\)$", row)
                if m:
                    heard[int(m.group(2))] = m.group(1)
        return [heard.get(i, "") for i in range(len(files))]


# ------------------------------------------------------------------ all checks

def check(out_root: Path, lines: list[Speech], voice: str, jobs: int,
          log=lambda text: None) -> list[str]:
    """Problems with the spoken lines under out_root, one text each; empty when all is well."""
    out_root = Path(out_root)
    dictionary = with_lexicon(read_dictionary(), lines)
    problems = []
    for line in lines:
        m = measure(out_root / line.path)
        if m.loudness_db < SILENT_DB:
            problems.append(f"{line.path}: silent ({m.loudness_db:.1f} dBFS)")
            continue
        low, high = length_bounds(line, voice, dictionary)
        if not low <= m.speech_s <= high:
            problems.append(f"{line.path}: {m.speech_s:.2f} s of speech, its words need "
                            f"{low:.2f} to {high:.2f} s in the {line.style.name} style")
        window = STORY_WINDOWS.get(line.path)
        if window is not None and m.end_s > window:
            problems.append(f"{line.path}: the story lasts {m.end_s:.2f} s, its scene cuts it "
                            f"at {window:.2f} s")
    if voice != "festival":
        # The recogniser knows natural voices; it does not follow espeak-ng's formant voice.
        log(f"sound: {len(lines)} spoken lines checked; espeak-ng's words are not heard back")
    elif not recogniser_available():
        log(f"sound: {len(lines)} spoken lines checked; pocketsphinx is not installed, so their "
            "words were not heard back")
    else:
        heard = hear([out_root / line.path for line in lines], lines, dictionary, jobs,
                     [line.style.pitch for line in lines])
        for line, text in zip(lines, heard):
            share = heard_share(line.text, text, dictionary)
            need = MIN_HEARD["short" if len(words_of(line.text)) <= SHORT_WORDS else "long"]
            if share < need:
                problems.append(f"{line.path}: heard \"{text}\" for \"{line.text}\" "
                                f"({share:.0%} of its sounds)")
        log(f"sound: {len(lines)} spoken lines checked, their words heard back")
    return problems

"""Reads the sound recipes kept under assets/sound/ into plain, picklable records.

voices.txt     speech styles, festival pronunciations and the spoken lines (path | style | words)
effects.txt    synthesised effects: blocks of sox layers placed in time
music/*.txt    melodic loops: tempo, length and voices of notes
instruments.txt  the sox note templates the music voices play
"""
import re
import shlex
from dataclasses import dataclass, field
from pathlib import Path


class RecipeError(ValueError):
    pass


@dataclass(frozen=True)
class Style:
    name: str
    rate: float                 # festival's speaking rate (1 is the voice's own)
    pitch: int                  # cents the festival voice is raised by (sox pitch)
    espeak: tuple[str, ...]     # the espeak-ng arguments of the fallback voice
    effects: tuple[str, ...]    # sox effects shaping either voice


@dataclass(frozen=True)
class Speech:
    path: str
    style: Style
    text: str
    # festival pronunciations of the line's words that its lexicon lacks: (word, syllables),
    # each syllable a tuple of phones, the first syllable stressed
    lexicon: tuple[tuple[str, tuple[tuple[str, ...], ...]], ...] = ()


def words_of(text: str) -> list[str]:
    """The words of a spoken line, lower case, without punctuation."""
    return [w.strip("'") for w in re.findall(r"[a-z']+", text.lower()) if w.strip("'")]


def _speech(path: str, style: Style, text: str, lexicon: dict) -> Speech:
    used = tuple(sorted((w, lexicon[w]) for w in set(words_of(text)) if w in lexicon))
    return Speech(path, style, text, used)


def _festival_style(field: str) -> tuple[float, int]:
    """'rate R pitch C' (either may be left out: rate 1, pitch 0)."""
    tokens = field.split()
    values = dict(zip(tokens[::2], tokens[1::2]))
    if len(tokens) % 2 or set(values) - {"rate", "pitch"}:
        raise ValueError(f"expected 'rate R pitch CENTS', got '{field}'")
    return float(values.get("rate", 1.0)), int(values.get("pitch", 0))


@dataclass(frozen=True)
class Layer:
    at: float                      # start time in seconds
    sox: tuple[str, ...] = ()      # `sox -n` effect chain (starts with synth)
    speech: Speech | None = None   # or a spoken phrase


@dataclass(frozen=True)
class Effect:
    path: str
    layers: tuple[Layer, ...]
    post: tuple[str, ...] = ()
    loop: tuple[float, float] | None = None  # (loop length, crossfade) in seconds


@dataclass(frozen=True)
class Voice:
    name: str
    instrument: str
    gain_db: float
    notes: tuple[tuple[str, float], ...]  # (note name or "r", beats)


@dataclass(frozen=True)
class Track:
    path: str
    tempo: float
    beats: float
    tail: float
    post: tuple[str, ...]
    voices: tuple[Voice, ...]
    instruments: tuple[tuple[str, str], ...] = field(default=())  # (name, template) used


def _lines(path: Path):
    """Yields (line number, indentation, text) of the lines that are not blank or comments
    (a comment line starts with '#'; '#' elsewhere is text, as in F#4)."""
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = "" if raw.lstrip().startswith("#") else raw.rstrip()
        if line.strip():
            yield number, raw[: len(raw) - len(raw.lstrip())], line.strip()


def read_voices(path: Path) -> tuple[dict[str, Style], dict, list[Speech]]:
    """The styles, the festival pronunciations (word -> syllables) and the spoken lines."""
    styles: dict[str, Style] = {}
    lexicon: dict[str, tuple[tuple[str, ...], ...]] = {}
    rows: list[tuple[str, Style, str]] = []
    for number, _, line in _lines(path):
        parts = [p.strip() for p in line.split("|")]
        if parts[0].startswith("style "):
            if len(parts) != 4:
                raise RecipeError(f"{path}:{number}: style NAME | rate R pitch CENTS | "
                                  "espeak-ng args | sox effects")
            name = parts[0].split(None, 1)[1]
            try:
                rate, pitch = _festival_style(parts[1])
            except ValueError as err:
                raise RecipeError(f"{path}:{number}: {err}") from err
            styles[name] = Style(name, rate, pitch, tuple(shlex.split(parts[2])),
                                 tuple(shlex.split(parts[3])))
            continue
        if parts[0].startswith("say "):
            word = parts[0].split(None, 1)[1].lower()
            syllables = tuple(tuple(s.split()) for s in parts[1].split(".")) if len(parts) == 2 else ()
            if not syllables or not all(syllables) or not re.fullmatch(r"[a-z']+", word):
                raise RecipeError(f"{path}:{number}: expected say WORD | phones . phones")
            lexicon[word] = syllables
            continue
        if len(parts) != 3 or parts[1] not in styles:
            raise RecipeError(f"{path}:{number}: expected path | known style | words")
        rows.append((parts[0], styles[parts[1]], parts[2]))
    return styles, lexicon, [_speech(p, st, text, lexicon) for p, st, text in rows]


def read_effects(path: Path, styles: dict[str, Style], lexicon: dict | None = None) -> list[Effect]:
    effects: list[Effect] = []
    current: dict | None = None

    def close():
        if current is not None:
            if not current["layers"]:
                raise RecipeError(f"{path}: effect {current['path']} has no layer")
            effects.append(Effect(current["path"], tuple(current["layers"]),
                                  tuple(current["post"]), current["loop"]))

    for number, indent, line in _lines(path):
        word, _, rest = line.partition(" ")
        if not indent:
            if word != "effect" or not rest:
                raise RecipeError(f"{path}:{number}: expected 'effect PATH'")
            close()
            current = {"path": rest.strip(), "layers": [], "post": [], "loop": None}
            continue
        if current is None:
            raise RecipeError(f"{path}:{number}: indented line outside an effect")
        try:
            if word == "layer":
                at, *args = shlex.split(rest)
                if not args or args[0] != "synth":
                    raise RecipeError(f"{path}:{number}: a layer starts with synth")
                current["layers"].append(Layer(float(at), tuple(args)))
            elif word == "speak":
                at, style, text = rest.split(None, 2)
                current["layers"].append(Layer(float(at), speech=_speech(
                    current["path"], styles[style], text, lexicon or {})))
            elif word == "post":
                current["post"].extend(shlex.split(rest))
            elif word == "loop":
                length, fade = rest.split()
                current["loop"] = (float(length), float(fade))
            else:
                raise RecipeError(f"{path}:{number}: unknown line '{word}'")
        except (ValueError, KeyError) as err:
            raise RecipeError(f"{path}:{number}: {err}") from err
    close()
    return effects


def read_instruments(path: Path) -> dict[str, str]:
    out = {}
    for number, _, line in _lines(path):
        name, sep, template = line.partition("|")
        if not sep:
            raise RecipeError(f"{path}:{number}: expected NAME | sox note template")
        out[name.strip()] = template.strip()
    return out


def parse_notes(line: str) -> list[tuple[str, float]]:
    """NOTE/BEATS tokens: a note name (C4, F#3, Bb5), "r" for a rest or "x" for an unpitched
    hit; a final "*N" repeats the line's notes N times."""
    tokens = line.split()
    times = 1
    if tokens and tokens[-1].startswith("*"):
        times = int(tokens.pop()[1:])
    notes = []
    for token in tokens:
        name, _, beats = token.partition("/")
        notes.append((name, float(beats) if beats else 1.0))
    return notes * times


def read_track(path: Path, instruments: dict[str, str]) -> Track:
    head: dict = {"post": ()}
    voices: list[Voice] = []
    current: dict | None = None
    for number, indent, line in _lines(path):
        word, _, rest = line.partition(" ")
        try:
            if indent:
                if current is None:
                    raise RecipeError("notes outside a voice")
                current["notes"].extend(parse_notes(line))
            elif word == "voice":
                name, instrument, gain = rest.split()
                if instrument not in instruments:
                    raise RecipeError(f"unknown instrument {instrument}")
                current = {"name": name, "instrument": instrument, "gain": float(gain),
                           "notes": []}
                voices.append(current)
            elif word == "track":
                head["path"] = rest.strip()
            elif word in ("tempo", "beats", "tail"):
                head[word] = float(rest)
            elif word == "post":
                head["post"] = tuple(shlex.split(rest))
            else:
                raise RecipeError(f"unknown line '{word}'")
        except ValueError as err:
            raise RecipeError(f"{path}:{number}: {err}") from err
        except RecipeError as err:
            raise RecipeError(f"{path}:{number}: {err}") from err
    for key in ("path", "tempo", "beats"):
        if key not in head:
            raise RecipeError(f"{path}: missing '{key}'")
    built = tuple(Voice(v["name"], v["instrument"], v["gain"], tuple(v["notes"])) for v in voices)
    for v in built:
        total = sum(b for _, b in v.notes)
        if abs(total - head["beats"]) > 1e-6:
            raise RecipeError(f"{path}: voice {v.name} lasts {total} beats, the loop {head['beats']}")
    used = tuple(sorted((v.instrument, instruments[v.instrument]) for v in built))
    return Track(head["path"], head["tempo"], head["beats"], head.get("tail", 0.0),
                 head["post"], built, tuple(dict(used).items()))


@dataclass(frozen=True)
class Recipes:
    speech: tuple[Speech, ...]
    effects: tuple[Effect, ...]
    tracks: tuple[Track, ...]

    def paths(self) -> list[str]:
        return [r.path for r in (*self.speech, *self.effects, *self.tracks)]


def read_all(sound_dir: Path) -> Recipes:
    styles, lexicon, speech = read_voices(sound_dir / "voices.txt")
    effects = read_effects(sound_dir / "effects.txt", styles, lexicon)
    instruments = read_instruments(sound_dir / "instruments.txt")
    tracks = [read_track(p, instruments) for p in sorted((sound_dir / "music").glob("*.txt"))]
    recipes = Recipes(tuple(speech), tuple(effects), tuple(tracks))
    seen: set[str] = set()
    for p in recipes.paths():
        if p in seen:
            raise RecipeError(f"two recipes write {p}")
        seen.add(p)
    return recipes

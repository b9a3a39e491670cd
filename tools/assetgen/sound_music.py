"""Melodic loops: each voice is one sox run whose chained effect lists play its notes in
turn; the voices are mixed, sent through the track's effects, and whatever rings past the
loop end is folded back onto its start so that the loop repeats without a seam."""
from array import array

from sound_audio import RATE, mix_into, process, synth, wrap_loop
from sound_recipes import Track, Voice

NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def frequency(note: str) -> float:
    """Equal-tempered frequency of a name such as A4 (440 Hz), F#3 or Bb5."""
    letter, rest = note[0].upper(), note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    semis = NOTE_STEPS[letter] + shift + 12 * (octave - 4)
    return 440.0 * 2.0 ** (semis / 12.0)


def voice_chain(voice: Voice, template: str, tempo: float) -> list[str]:
    """The effect chains of one voice, joined by ':' so sox plays them one after another.
    Note lengths are whole samples taken from the running beat count, so no drift builds up."""
    spb = 60.0 / tempo
    chain: list[str] = []
    beat = 0.0
    for name, beats in voice.notes:
        start, end = round(beat * spb * RATE), round((beat + beats) * spb * RATE)
        beat += beats
        n = end - start
        if chain:
            chain.append(":")
        if name == "r":
            chain += ["synth", f"{n}s", "sine", "0", "vol", "0"]
        else:
            d = n / RATE
            f = 0.0 if name == "x" else frequency(name)
            chain += template.format(n=f"{n}s", d=f"{d:.6f}", f=f"{f:.4f}", f2=f"{2 * f:.4f}").split()
    return chain


def render(track: Track) -> array:
    templates = dict(track.instruments)
    length = round(track.beats * 60.0 / track.tempo * RATE)
    out = array("f", bytes(4 * length))
    for voice in track.voices:
        part = synth(voice_chain(voice, templates[voice.instrument], track.tempo))
        mix_into(out, part, 0, 10 ** (voice.gain_db / 20.0))
    if track.tail > 0:
        out.extend(array("f", bytes(4 * round(track.tail * RATE))))
    out = process(out, list(track.post))
    return wrap_loop(out, length)

"""Synthesised effects: sox layers placed in time, mixed, then finished as one sound."""
from array import array

from sound_audio import RATE, crossfade_loop, fade_ends, mix_into, process, synth, trim
from sound_recipes import Effect
from sound_speech import speak


def render(effect: Effect) -> tuple[array, bool]:
    """Returns the samples and whether they form a loop (loops keep their exact length)."""
    out = array("f")
    for layer in effect.layers:
        part = speak(layer.speech) if layer.speech else synth(list(layer.sox))
        mix_into(out, part, round(layer.at * RATE))
    out = process(out, list(effect.post))
    if effect.loop:
        length, fade = effect.loop
        need = round((length + fade) * RATE)
        if len(out) < need:
            out.extend(array("f", bytes(4 * (need - len(out)))))
        return crossfade_loop(out[:need], round(length * RATE)), True
    return fade_ends(trim(out, -60.0, 0.01, lead=False)), False
